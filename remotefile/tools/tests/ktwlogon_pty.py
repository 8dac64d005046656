#!/usr/bin/env python3
"""ktwlogon on a pseudo-terminal: the password is typed with echo off, the mode
is put back on every way out, and what was typed never shows."""
import os
import signal
import subprocess
import sys
import tempfile
import termios
import time

OUT = sys.argv[1]
PROGRAM = os.path.join(OUT, "ktwlogon")
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED:", what)


def echo_on(fd):
    return bool(termios.tcgetattr(fd)[3] & termios.ECHO)


class Terminal:
    def __init__(self, env):
        self.env = env

    def run(self, args, typed=None, signal_at_prompt=None):
        """Runs ktwlogon with a fresh pseudo-terminal as its standard files."""
        master, slave = os.openpty()
        proc = subprocess.Popen([PROGRAM] + args, stdin=slave, stdout=slave, stderr=slave,
                                env=self.env, start_new_session=True)
        output = b""
        deadline = time.time() + 20
        echo_was_off = False
        sent = False
        while time.time() < deadline:
            if proc.poll() is not None and not self._readable(master):
                break
            if self._readable(master):
                try:
                    output += os.read(master, 4096)
                except OSError:
                    break
            if not sent and b"Enter password: " in output and not echo_on(slave):
                echo_was_off = True
                if signal_at_prompt is not None:
                    proc.send_signal(signal_at_prompt)
                elif typed is not None:
                    os.write(master, typed)
                sent = True
        proc.wait(timeout=10)
        while self._readable(master):
            try:
                chunk = os.read(master, 4096)
            except OSError:
                break
            if not chunk:
                break
            output += chunk
        result = (proc.returncode, output.decode("latin-1"), echo_was_off, echo_on(slave))
        os.close(master)
        os.close(slave)
        return result

    @staticmethod
    def _readable(fd):
        import select
        return bool(select.select([fd], [], [], 0.05)[0])


def message(number):
    return "ktw: 7391-4408-%d  " % number


def keepers(prefix):
    found = []
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open("/proc/%s/comm" % name) as f:
                if f.read() != "KTWDMON\n":
                    continue
            with open("/proc/%s/environ" % name, "rb") as f:
                if ("KTW_SHM_PREFIX=%s\0" % prefix).encode() in f.read():
                    found.append(int(name))
        except OSError:
            pass
    return found


def main():
    work = tempfile.mkdtemp(prefix="ktwlogonpty")
    for sub in ("user", "admin", "run"):
        os.mkdir(os.path.join(work, sub))
    prefix = "ktwpty%d" % os.getpid()
    env = {
        "KTWUSER": os.path.join(work, "user"),
        "KTWADMN": os.path.join(work, "admin"),
        "KTWTEST": "1",
        "XDG_RUNTIME_DIR": os.path.join(work, "run"),
        "KTW_SHM_PREFIX": prefix,
        "KTW_KEEPER_WAIT_MS": "2000",
        "PATH": OUT + ":/usr/bin:/bin",
    }
    for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
        if name in os.environ:
            env[name] = os.environ[name]
    page = "/dev/shm/%s-%d-KtwSyspageMappingObject" % (prefix, os.getuid())
    term = Terminal(env)
    try:
        def listing():
            rc, out, _, _ = term.run(["-q"])
            check(rc == 0, "listing exits 0 (%d): %s" % (rc, out))
            return out

        # Eight characters are stored; nothing typed shows; echo is back on.
        rc, out, off, on_after = term.run(["-q", "LU1", "USER1"], typed=b"secret12\n")
        check(rc == 0, "8 characters: exit 0 (%d) %s" % (rc, out))
        check(off, "echo is off while the password is typed")
        check(on_after, "echo is on again after the password")
        check("secret12" not in out, "the password never shows")
        check(message(59) in out, "message 59 after storing")
        scrambled = bytes(b ^ 0x80 for b in b"secret12")
        with open(page, "rb") as f:
            check(b"password " + scrambled in f.read(), "the scrambled password is on the login page")
        listed = listing()
        check("Target name: LU1    remote user ID: USER1" in listed, "LU1 listed: " + listed)
        check("Password value is missing" not in listed, "LU1 has a password")

        # Nine characters are refused, the entries stay as they were.
        before = listing()
        rc, out, off, on_after = term.run(["-q", "LU1", "OTHER"], typed=b"toolong99\n")
        check(rc == 1, "9 characters: exit 1 (%d)" % rc)
        check(message(62) in out, "message 62: " + out)
        check("toolong99" not in out, "the refused password never shows")
        check(on_after, "echo is on again after a refused password")
        check(listing() == before, "entries unchanged after a refused password")

        # An empty password stores an entry without a password token.
        rc, out, off, on_after = term.run(["-q", "LU2", "USER2"], typed=b"\n")
        check(rc == 0, "empty password: exit 0 (%d) %s" % (rc, out))
        listed = listing()
        check("Target name: LU2    remote user ID: USER2" in listed, "LU2 listed")
        with open(page, "rb") as f:
            text = f.read()
        entry = text[text.find(b"machine LU2"):].split(b"\n")[0]
        check(b"password" not in entry, "no password token for LU2: %r" % entry)

        # SIGTERM while the prompt waits: the program ends and echo is on.
        rc, out, off, on_after = term.run(["-q", "LU3", "USER3"], signal_at_prompt=signal.SIGTERM)
        check(off, "the prompt waited with echo off")
        check(rc == -signal.SIGTERM, "ended by SIGTERM (%d)" % rc)
        check(on_after, "echo is on again after SIGTERM")
        rc, out, off, on_after = term.run(["-q", "LU3", "USER3"], signal_at_prompt=signal.SIGINT)
        check(rc == -signal.SIGINT and on_after, "SIGINT at the prompt leaves echo on (%d)" % rc)
        check("LU3" not in listing(), "nothing stored for an interrupted prompt")
    finally:
        for pid in keepers(prefix):
            os.kill(pid, signal.SIGTERM)
        subprocess.run(["rm", "-rf", work])
        for name in ("KtwSyspageMappingObject", "KtwLoginMappingObject"):
            try:
                os.unlink("/dev/shm/%s-%d-%s" % (prefix, os.getuid(), name))
            except OSError:
                pass
    print("%d passed, %d failed" % (0 if failures else 1, 1 if failures else 0))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
