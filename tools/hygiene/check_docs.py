#!/usr/bin/env python3
"""The README and the pages under docs/ stay readable: no paragraph or list
item runs past 300 words, and a page of more than 1,000 lines opens with a
contents list whose links reach its headings.

usage: check_docs.py TOP
"""
import os
import re
import sys

MAX_WORDS = 300
LONG_PAGE = 1000


def blocks(text):
    """The paragraphs and list items of a page, code blocks left out: a list
    item ends where the next item (at any depth) or a blank line begins."""
    current, start, fenced = [], 0, False
    for number, line in enumerate(text.split("\n"), 1):
        if line.lstrip().startswith("```"):
            fenced = not fenced
            if current:
                yield start, current
            current = []
            continue
        if fenced:
            continue
        opens = re.match(r"^\s*([-*]|\d+\.)\s", line) or line.startswith(("#", "|"))
        if not line.strip() or opens or (not current and line.startswith("    ")):
            if current:
                yield start, current
            current = []
            if not line.strip() or (not opens and line.startswith("    ")):
                continue
        if not current:
            start = number
        current.append(line)
    if current:
        yield start, current


def anchor(heading):
    return re.sub(r"[^\w\- ]", "", heading.strip().lower()).replace(" ", "-")


def check(path, shown):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    faults = []
    for start, lines in blocks(text):
        words = len(" ".join(lines).split())
        if words > MAX_WORDS:
            faults.append(f"{shown}:{start}: a paragraph or list item of {words} words "
                          f"(at most {MAX_WORDS}): {lines[0][:60]}")
    lines = text.split("\n")
    if len(lines) > LONG_PAGE:
        headings = {anchor(m.group(1)) for m in re.finditer(r"^#{2,3} (.*)$", text, re.M)}
        linked = set(re.findall(r"\]\(#([^)]+)\)", "\n".join(lines[:80])))
        if not linked:
            faults.append(f"{shown}: {len(lines)} lines and no contents list near its top")
        for missing in sorted(headings - linked):
            faults.append(f"{shown}: its contents list does not link the heading #{missing}")
        for dangling in sorted(linked - headings):
            faults.append(f"{shown}: its contents list links #{dangling}, which no heading has")
    return faults


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    top = sys.argv[1]
    pages = ["README.md"] + sorted(os.path.join("docs", n) for n in os.listdir(os.path.join(top, "docs"))
                                   if n.endswith(".md"))
    faults = []
    for page in pages:
        faults += check(os.path.join(top, page), page)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
