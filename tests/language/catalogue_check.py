#!/usr/bin/env python3
"""Every text the game marks for the catalogue has its English in po/en.po, and
no Japanese text reaches the player without the mark.

  catalogue_check.py <source dir>

1. xgettext collects the marked texts (PlayerText, PlayerFormat, PlayerTextMark)
   from the game's sources; each must have a translation in po/en.po that is
   neither empty nor fuzzy, and en.po must hold no text the game no longer has.
2. Every string literal of the game's sources (platform/ included) that holds
   anything but ASCII must be marked; the few that are names, not texts, are
   listed below.
3. The browser page's scripts mark their own words with pageText; they share
   the catalogue, and are held to the same two rules.
"""
import pathlib
import re
import subprocess
import sys
import tempfile

MARKERS = ("PlayerText", "PlayerFormat", "PlayerTextMark")
PAGE_MARKER = "pageText"
PAGE_SCRIPTS = "platform/web/page"
GAME_FOLDERS = ("app", "battle", "front", "player", "sound", "engine", "input", "gfx", "services", "platform")
# Literals that are names the player never reads as a text of ours.
NOT_TEXTS = {
    "ＭＳ Ｐゴシック",  # the face the options dialog was designed in
    "⛔", "❓", "⚠️",  # the message boxes' icons in the browser page
}


ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\"}


def unquote(parts):
    """The text of a .po string given as quoted pieces."""
    return "".join(re.sub(r'\\(.)', lambda m: ESCAPES.get(m.group(1), m.group(0)), p[1:-1]) for p in parts)


def po_entries(text):
    """{msgid: (msgstr, fuzzy)} of a .po or .pot file; obsolete entries skipped."""
    entries = {}
    for block in re.split(r"\n\s*\n", text):
        lines = [l for l in block.splitlines() if not l.startswith("#~")]
        fuzzy = any(l.startswith("#,") and "fuzzy" in l for l in lines)
        fields, current = {}, None
        for line in lines:
            m = re.match(r'^(msgid|msgstr|msgctxt|msgid_plural|msgstr\[\d+\])\s+(".*")$', line)
            if m:
                current = m.group(1)
                fields[current] = [m.group(2)]
            elif line.startswith('"') and current:
                fields[current].append(line)
        if "msgid" not in fields:
            continue
        msgid = unquote(fields["msgid"])
        if msgid == "":
            continue
        entries[msgid] = (unquote(fields.get("msgstr", ['""'])), fuzzy)
    return entries


def literals(source):
    """(line, text before it, the literal's bytes) for every run of adjacent
    string literals of a C++ source, comments and character literals skipped."""
    out, i, n, line = [], 0, len(source), 1
    code_before = []
    while i < n:
        c = source[i]
        if source.startswith("//", i):
            j = source.find("\n", i)
            i = n if j < 0 else j
        elif source.startswith("/*", i):
            j = source.find("*/", i + 2)
            line += source.count("\n", i, n if j < 0 else j)
            i = n if j < 0 else j + 2
        elif c == "'":
            j = i + 1
            while j < n and source[j] != "'":
                j += 2 if source[j] == "\\" else 1
            code_before.append(source[i : j + 1])
            i = j + 1
        elif c == '"' or (source.startswith('R"', i) and not source[i - 1 : i].isalnum()):
            start_line, parts = line, []
            while i < n and (source[i] == '"' or source.startswith('R"', i)):
                if source[i] == "R":
                    delim_end = source.find("(", i)
                    closing = ")" + source[i + 2 : delim_end] + '"'
                    j = source.find(closing, delim_end)
                    parts.append(source[delim_end + 1 : j])
                    i = j + len(closing)
                else:
                    j = i + 1
                    while j < n and source[j] != '"':
                        j += 2 if source[j] == "\\" else 1
                    parts.append(source[i + 1 : j])
                    i = j + 1
                k = i
                while k < n and source[k] in " \t\r\n":
                    k += 1
                if k < n and (source[k] == '"' or source.startswith('R"', k)):
                    line += source.count("\n", i, k)
                    i = k
                else:
                    break
            out.append((start_line, "".join(code_before)[-200:], "".join(parts)))
            code_before = []
        else:
            if c == "\n":
                line += 1
            code_before.append(c)
            i += 1
    return out


def main():
    root = pathlib.Path(sys.argv[1])
    sources = sorted(
        p for folder in GAME_FOLDERS for p in (root / folder).rglob("*") if p.suffix in (".cpp", ".h")
    )
    problems = []

    # 1. The marked texts against the English catalogue.
    with tempfile.TemporaryDirectory() as tmp:
        pot = pathlib.Path(tmp) / "korvel.pot"
        keywords = [f"--keyword={m}" for m in MARKERS]
        subprocess.run(
            ["xgettext", "--language=C++", "--from-code=UTF-8", "--keyword=", *keywords, "-o", str(pot)]
            + [str(p) for p in sources],
            check=True,
        )
        marked = po_entries(pot.read_text(encoding="utf-8")) if pot.exists() else {}
        scripts = sorted((root / PAGE_SCRIPTS).glob("*.js"))
        page_marked, page_all = {}, {}
        for keywords, found in ((["--keyword=", f"--keyword={PAGE_MARKER}"], page_marked), (["--extract-all"], page_all)):
            page_pot = pathlib.Path(tmp) / "page.pot"
            if page_pot.exists():
                page_pot.unlink()
            subprocess.run(
                ["xgettext", "--language=JavaScript", "--from-code=UTF-8", *keywords, "-o", str(page_pot)]
                + [str(p) for p in scripts],
                check=True,
                # Extracting every string warns about each empty one.
                stderr=subprocess.DEVNULL if "--extract-all" in keywords else None,
            )
            if page_pot.exists():
                found.update(po_entries(page_pot.read_text(encoding="utf-8")))
        for text in page_all:
            if not text.isascii() and text not in page_marked and text not in NOT_TEXTS:
                problems.append(f"{PAGE_SCRIPTS}: unmarked text {text!r}")
        marked.update(page_marked)
    english = po_entries((root / "po" / "en.po").read_text(encoding="utf-8"))
    if not marked:
        problems.append("xgettext found no marked text at all")
    for msgid in marked:
        if msgid not in english:
            problems.append(f"no English for {msgid!r}")
        elif english[msgid][1]:
            problems.append(f"the English of {msgid!r} is marked fuzzy")
        elif not english[msgid][0]:
            problems.append(f"the English of {msgid!r} is empty")
    for msgid in english:
        if msgid not in marked:
            problems.append(f"po/en.po translates {msgid!r}, which the game no longer has")

    # 2. No Japanese literal without the mark.
    mark = re.compile(r"\b(" + "|".join(MARKERS) + r")\s*\(\s*$")
    for path in sources:
        for line, before, text in literals(path.read_text(encoding="utf-8")):
            if text.isascii() or text in NOT_TEXTS or mark.search(before):
                continue
            problems.append(f"{path.relative_to(root)}:{line}: unmarked text {text!r}")

    for p in problems:
        print("catalogue_check:", p)
    if problems:
        return 1
    print("catalogue_check: every marked text has its English; no Japanese text is unmarked")
    return 0


if __name__ == "__main__":
    sys.exit(main())
