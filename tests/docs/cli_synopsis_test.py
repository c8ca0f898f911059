#!/usr/bin/env python3
"""The manual's lumira-cli synopsis is the one the program prints.

Usage: cli_synopsis_test.py docs/lumira-cli.md LUMIRA_CLI

The synopsis is the first code block after the page's heading "## Synopsis". The program's
is every usage entry of `lumira-cli --lang en --help`; its render entry names no options but
hands them to lumira-render, so `lumira-cli --lang en render --help` gives them. Both sides must
name the same commands, and each command the same options, each one required or optional (in
brackets) alike, with the same literal choices (sin|cos). Placeholders (FILE, T) may be worded
differently; "--u0 … --c4" stands for the seven value options.
"""
import os
import re
import subprocess
import sys

VALUES = ["--u0", "--u1", "--c0", "--c1", "--c2", "--c3", "--c4"]
# The help's shorthand for the options of a state, as analyse takes them.
AS_ANALYSE = "[parameters as for analyse]"
STATE_OPTIONS = "[--u0 T] … [--c4 T] [--drive sin|cos] [--scenario FILE.lumira]"


def usage_entries(text, program):
    """The usage entries of `program` in text: a line starting with the program's name and the
    indented lines that continue it, each entry joined into one line."""
    entries = []
    current = None
    for line in text.splitlines():
        stripped = line.strip()
        if stripped.startswith(program + " ") or stripped == program:
            current = [stripped]
            entries.append(current)
        elif current is not None and stripped and line[:1].isspace():
            current.append(stripped)
        else:
            current = None
    return [" ".join(e) for e in entries]


def signature(entry, program):
    """(command, {option: (required, choices)}) of one usage entry."""
    rest = entry[len(program):].strip()
    rest = rest.replace(AS_ANALYSE, STATE_OPTIONS)
    tokens = re.findall(r"\[|\]|[^\s\[\]]+", rest)
    command = tokens[0] if tokens else ""
    options = {}
    depth = 0
    for k, t in enumerate(tokens[1:], 1):
        if t == "[":
            depth += 1
        elif t == "]":
            depth -= 1
        elif re.fullmatch(r"--[a-z][a-z0-9-]*", t):
            following = tokens[k + 1] if k + 1 < len(tokens) else ""
            choices = following if re.fullmatch(r"[a-z]+(\|[a-z]+)+", following) else None
            options[t] = (depth == 0, choices)
        elif t == "…":
            # "--u0 … --c4": the options between the two named ones.
            before = [o for o in options if o in VALUES]
            after = next((x for x in tokens[k + 1:] if x.startswith("--")), None)
            if before and after in VALUES:
                first, last = VALUES.index(before[-1]), VALUES.index(after)
                for o in VALUES[first + 1:last]:
                    options[o] = options[before[-1]]
    if depth != 0:
        raise ValueError(f"unbalanced brackets in: {entry}")
    return command, options


def signatures(entries, program):
    result = {}
    for e in entries:
        command, options = signature(e, program)
        if command in result:
            raise ValueError(f"{command} is given twice: {e}")
        result[command] = (options, e)
    return result


def documented_synopsis(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    start = next((k for k, l in enumerate(lines) if re.match(r"^##\s+Synopsis\s*$", l)), None)
    if start is None:
        raise ValueError(f"{path} has no heading '## Synopsis'")
    block = []
    for line in lines[start + 1:]:
        if line.startswith("#"):
            break
        if line.startswith("    ") or line.startswith("\t"):
            block.append(line)
        elif block and not line.strip():
            block.append(line)
        elif block:
            break
    if not block:
        raise ValueError(f"no code block under '## Synopsis' in {path}")
    return "\n".join(block)


def run(cli, *args):
    done = subprocess.run([cli, "--lang", "en", *args], capture_output=True, text=True, timeout=60)
    if done.returncode != 0:
        raise RuntimeError(f"{cli} {' '.join(args)} exited with {done.returncode}: {done.stderr}")
    return done.stdout


def main():
    page, cli = sys.argv[1], sys.argv[2]
    name = os.path.basename(page)
    documented = signatures(usage_entries(documented_synopsis(page), "lumira-cli"), "lumira-cli")
    printed = signatures(usage_entries(run(cli, "--help"), "lumira-cli"), "lumira-cli")
    if "render" in printed and not printed["render"][0]:
        render = usage_entries(run(cli, "render", "--help"), "lumira-render")
        if len(render) != 1:
            raise RuntimeError(f"lumira-cli render --help gives {len(render)} usage entries")
        entry = "lumira-cli render" + render[0][len("lumira-render"):]
        printed["render"] = signature(entry, "lumira-cli")[1], entry

    faults = []
    if len(printed) < 8:
        faults.append(f"lumira-cli --help gives only {len(printed)} commands: {sorted(printed)}")
    for command in sorted(set(printed) - set(documented)):
        faults.append(f"{name} lacks the command {command}: {printed[command][1]}")
    for command in sorted(set(documented) - set(printed)):
        faults.append(f"{name} names a command that --help does not: {documented[command][1]}")
    for command in sorted(set(printed) & set(documented)):
        want, have = printed[command][0], documented[command][0]
        for option in sorted(set(want) | set(have)):
            if option not in have:
                faults.append(f"{command}: {name} lacks {option}")
            elif option not in want:
                faults.append(f"{command}: {name} names {option}, which --help does not")
            elif want[option] != have[option]:
                faults.append(f"{command} {option}: --help has (required, choices) {want[option]}, "
                              f"{name} {have[option]}")
    for f in faults:
        print(f)
    print(f"{len(printed)} commands compared, {len(faults)} differences")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
