#!/usr/bin/env python3
"""Every path a document names exists in the tree.

Usage: doc_paths_test.py REPO_ROOT DOC.md [DOC.md ...]

Looked at: each word of an inline code span (`...`) and of a code block, and the target of each
Markdown link. A word is a path from the tree's root when it consists of path characters only,
holds a letter, and contains "/" or ends in a source or document extension. "{h,cpp}" is
expanded; "*" must match at least one file; a segment in capitals (CODE, FILE) stands for any
name, so only its folder must exist. Words starting with "/" (system paths) are not the tree's.
The build outputs the documents name are listed below. A link is read as a browser reads it:
relative to the document's folder, the file itself must exist (capitals are a name there, not a
placeholder), and its "#anchor" must name a heading of the document it points to ("#anchor"
alone: of the same document).
"""
import glob
import os
import re
import sys

# Written by a build, never in the source tree. Any other path under a build folder is a fault,
# whether or not this machine has built it.
BUILD_FOLDERS = ("build/", "build-fuzz/")
BUILD_OUTPUTS = {
    "build/default", "build/release", "build/ci", "build/asan", "build/web", "build/npm",
    "build/release/bin/lumira-cli", "build/ci/bin/lumira-cli",
    "build/web/index.html", "build/web/lumira.js", "build/web/lumira-web.zip",
    "build/web/lumira.css", "build/web/lumira.wasm", "build/web/lumira-wasm.js",
}

EXTENSIONS = (".h", ".cpp", ".js", ".py", ".html", ".md", ".inc", ".cmake", ".po", ".pot", ".sh",
              ".in", ".tsv", ".json", ".txt")
PATH_WORD = re.compile(r"^[A-Za-z0-9_./*+-]+$")  # after "{a,b}" is expanded
PLACEHOLDER = re.compile(r"^[A-Z][A-Z0-9_]*(\.[a-z]+)?$")


def expand_braces(word):
    m = re.search(r"\{([^{}]*)\}", word)
    if not m:
        return [word]
    out = []
    for alt in m.group(1).split(","):
        out.extend(expand_braces(word[:m.start()] + alt + word[m.end():]))
    return out


def is_path(word):
    paths = expand_braces(word)
    if not all(PATH_WORD.match(p) for p in paths) or not re.search(r"[A-Za-z]", word) or word.startswith(("/", "-")):
        return False
    return "/" in word or any(p.endswith(EXTENSIONS) for p in paths)


def code_words(text):
    """(line number, word) for every word of the inline code spans and code blocks."""
    words = []
    in_fence = False
    previous_blank = True
    in_indented = False
    for number, line in enumerate(text.splitlines(), 1):
        if line.lstrip().startswith("```"):
            in_fence = not in_fence
            continue
        indented = line.startswith("    ") and (previous_blank or in_indented)
        in_indented = indented or (in_indented and not line.strip())
        previous_blank = not line.strip()
        if in_fence or indented:
            spans = [line]
        else:
            spans = re.findall(r"`([^`]+)`", line)
        for span in spans:
            for word in span.split():
                words.append((number, word.strip("()[],;:.!?\"'")))
    return words


def heading_anchors(text):
    anchors = set()
    for line in text.splitlines():
        m = re.match(r"^#{1,6}\s+(.*)$", line)
        if m:
            title = re.sub(r"[`*]", "", m.group(1)).strip().lower()
            anchors.add(re.sub(r"\s", "-", re.sub(r"[^\w\s-]", "", title)))
    return anchors


def read(root, name):
    with open(os.path.join(root, name), encoding="utf-8") as f:
        return f.read()


def problems(root, name):
    text = read(root, name)
    folder = os.path.dirname(name)
    found, missing = [], []

    def check(number, word):
        for path in expand_braces(word.rstrip("/")):
            found.append(path)
            if path in BUILD_OUTPUTS:
                continue
            if path.startswith(BUILD_FOLDERS):
                missing.append(f"{name}:{number}: {path} (a build output not listed in this test)")
                continue
            parts = path.split("/")
            if PLACEHOLDER.match(parts[-1]):
                parts = parts[:-1]
            full = os.path.join(root, *parts) if parts else root
            exists = glob.glob(full) if "*" in path else os.path.exists(full)
            if not exists:
                missing.append(f"{name}:{number}: {path}")

    def check_link(number, target):
        path, _, anchor = target.partition("#")
        found.append(target)
        linked = os.path.normpath(os.path.join(folder, path)) if path else name
        if path and not os.path.exists(os.path.join(root, linked)):
            missing.append(f"{name}:{number}: the link {target} ({linked} does not exist)")
        elif anchor and linked.endswith(".md") and anchor not in heading_anchors(read(root, linked)):
            missing.append(f"{name}:{number}: no heading for the link {target} in {linked}")

    for number, word in code_words(text):
        if is_path(word):
            check(number, word)
    paths = len(found)
    for number, line in enumerate(text.splitlines(), 1):
        for target in re.findall(r"\]\(([^)\s]+)\)", line):
            if "://" not in target and not target.startswith("mailto:"):
                check_link(number, target)
    return paths, len(found) - paths, found, missing


def main():
    root, names = sys.argv[1], sys.argv[2:]
    failed = False
    all_paths = all_links = 0
    for name in names:
        paths, links, found, missing = problems(root, name)
        all_paths, all_links = all_paths + paths, all_links + links
        # A document that names no path and no link here means that the reading above went wrong.
        if not found:
            print(f"{name}: no path and no link found")
            failed = True
        for m in missing:
            print(f"missing: {m}")
            failed = True
        print(f"{name}: {paths} paths and {links} links checked, {len(missing)} missing")
    # Each of the two readings finds something in the documents together.
    if all_paths < 10 or all_links < 10:
        print(f"only {all_paths} paths and {all_links} links found in all documents")
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
