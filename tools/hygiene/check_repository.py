#!/usr/bin/env python3
"""Checks of the repository itself.

1. Every folder that holds sources of a library or program (C or C++ files
   outside tests/, bench/ and fuzz/ folders) is named in the Layout
   (docs/layout.md and the pages docs/layout-*.md it links): as `path/`, or as
   `name/` in the text where its parent folder is named.
2. Every package list (apt-packages*.txt) named in the README or in a source
   file exists, and each package a line names next to it is in that list.
3. Every link of README.md and of the pages in docs/ to a file of the
   repository reaches a file that exists, and its #anchor, if any, a heading
   of that file; every page in docs/ is reached from the README.

Prints each fault and exits 1 when there is one.
"""
import os
import re
import sys

NOT_BUILT = {"tests", "bench", "fuzz"}
NOT_OURS = {"build", ".git", "node_modules"}
SOURCE_SUFFIXES = (".c", ".cpp")
TEXT_SUFFIXES = (".cpp", ".h", ".c", ".sh", ".py", ".txt", ".cmake", ".md")


def walk(root, skipped=NOT_OURS):
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in skipped and not d.startswith("build"))
        yield folder, files


def source_folders(root):
    out = []
    for folder, files in walk(root, NOT_OURS | NOT_BUILT):
        if folder != root and any(f.endswith(SOURCE_SUFFIXES) for f in files):
            out.append(os.path.relpath(folder, root))
    return sorted(out)


def layout_text(root):
    docs = os.path.join(root, "docs")
    try:
        pages = ["layout.md"] + sorted(f for f in os.listdir(docs) if re.fullmatch(r"layout-[\w-]+\.md", f))
        return "\n".join(open(os.path.join(docs, f), encoding="utf-8").read() for f in pages)
    except OSError:
        return ""


def named_in_layout(folder, layout):
    if "`%s/`" % folder in layout:
        return True
    parent, name = os.path.split(folder)
    if not parent:
        return False
    # A subfolder is named by its own name once its parent has been named.
    parent_at = min((layout.find(form) for form in ("`%s/`" % parent, "`%s/`" % os.path.basename(parent))
                     if layout.find(form) >= 0), default=-1)
    return parent_at >= 0 and layout.find("`%s/`" % name, parent_at) >= 0


def package_lists(root):
    lists = {}
    for folder, files in walk(root):
        for f in files:
            if re.fullmatch(r"apt-packages(-\w+)?\.txt", f):
                path = os.path.relpath(os.path.join(folder, f), root)
                with open(os.path.join(folder, f), encoding="utf-8") as text:
                    lists[path] = {w for line in text for w in line.split("#")[0].split()}
    return lists


def anchors(path):
    # The anchors a rendered page gives its headings: lower case, punctuation
    # other than - and _ dropped, blanks as -.
    out = set()
    for line in open(path, encoding="utf-8").read().splitlines():
        heading = re.match(r"#+ (.*)", line)
        if heading:
            out.add(re.sub(r"[^\w\- ]", "", heading.group(1).strip().lower()).replace(" ", "-"))
    return out


def link_faults(root):
    faults = []
    docs = os.path.join(root, "docs")
    pages = ["README.md"] + sorted(os.path.join("docs", f) for f in os.listdir(docs) if f.endswith(".md"))
    reached, todo = {"README.md"}, ["README.md"]
    while todo:
        page = todo.pop()
        text = open(os.path.join(root, page), encoding="utf-8").read()
        for target in re.findall(r"\]\(([^)\s]+)\)", text):
            if re.match(r"[a-z]+:", target):
                continue  # a web address
            name, _, anchor = target.partition("#")
            path = os.path.normpath(os.path.join(os.path.dirname(page), name)) if name else page
            if not os.path.isfile(os.path.join(root, path)):
                faults.append("%s: links %s, which does not exist" % (page, target))
                continue
            if anchor and path.endswith(".md") and anchor not in anchors(os.path.join(root, path)):
                faults.append("%s: links %s, a heading %s does not have" % (page, target, path))
            if path in pages and path not in reached:
                reached.add(path)
                todo.append(path)
    faults += ["%s: no link from the README reaches it" % p for p in pages if p not in reached]
    return faults


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    faults = []
    layout = layout_text(root)
    for folder in source_folders(root):
        if not named_in_layout(folder, layout):
            faults.append("the Layout (docs/layout*.md) does not name the folder %s/" % folder)
    lists = package_lists(root)
    known = set().union(*lists.values()) if lists else set()
    mention = re.compile(r"[\w./-]*apt-packages(?:-\w+)?\.txt")
    for folder, files in walk(root):
        for f in files:
            if not f.endswith(TEXT_SUFFIXES) or f.startswith("apt-packages") or f == "check_repository.py":
                continue
            path = os.path.join(folder, f)
            try:
                lines = open(path, encoding="utf-8").read().splitlines()
            except (UnicodeDecodeError, OSError):
                continue
            for number, line in enumerate(lines, 1):
                for named in mention.findall(line):
                    if "/" not in named:
                        continue  # a list of every folder, not one list
                    where = "%s:%d" % (os.path.relpath(path, root), number)
                    if named not in lists:
                        faults.append("%s: names %s, which does not exist" % (where, named))
                        continue
                    words = set(re.findall(r"[a-z0-9][a-z0-9+.-]*[a-z0-9]", line))
                    for package in sorted(words & known - lists[named]):
                        faults.append("%s: names %s for %s, which it does not list" % (where, named, package))
    faults += link_faults(root)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
