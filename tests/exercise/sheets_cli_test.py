"""lumira-cli sheets end to end: the CSV and the Moodle XML read element by element, every
solution equal to lumira-cli analyse --json of its variant, the spreadsheet CSV read as a
spreadsheet of its language reads it, the numbers on paper read back, the refusals and their
exit codes."""
import base64
import csv
import decimal
import json
import os
import re
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

CLI = sys.argv[1]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def run(*args):
    return subprocess.run([CLI, *args], capture_output=True, text=True)


QUESTIONS = ["a0", "a2", "b1", "A3", "Phi1", "Ieff", "I0", "k", "S", "P", "Q"]
# The CSV column of each question and where analyse --json keeps it.
JSON_OF = {"a0": ("a", 0), "a2": ("a", 2), "b1": ("b", 1), "A3": ("amp", 3), "Phi1": ("phi", 1),
           "Ieff": ("i_eff", None), "I0": ("dc", None), "k": ("dist_factor", None), "S": ("s", None),
           "P": ("p", None), "Q": ("q", None)}
UNITS = {"a0": "A", "a2": "A", "b1": "A", "A3": "A", "Phi1": "°", "Ieff": "A", "I0": "A", "k": "%",
         "S": "VA", "P": "W", "Q": "var"}
LABELS = {"a0": "FOURIER-Koeffizient a[0]", "a2": "FOURIER-Koeffizient a[2]", "b1": "FOURIER-Koeffizient b[1]",
          "A3": "Amplitude A[3]", "Phi1": "Phase Phi[1]", "Ieff": "Effektivwert von i ( t )",
          "I0": "Gleichanteil von i ( t )", "k": "Klirrfaktor von i ( t )", "S": "Scheinleistung S",
          "P": "Wirkleistung P", "Q": "Gesamtblindleistung Q"}
N = 6
NAMES = ["Uo", "U1", "C0", "C1", "C2", "C3", "C4"]
VALUE_UNITS = ["V", "V", "A", "A/V", "A/V²", "A/V³", "A/V⁴"]
SUPERSCRIPT = str.maketrans("⁰¹²³⁴⁵⁶⁷⁸⁹⁻", "0123456789-")
# A number as the sheets and the quiz print it: "−3,7 · 10⁻⁵", "0,5", "1.2300 × 10⁻³".
PAPER = re.compile(r"(−?[0-9]+(?:[.,][0-9]+)?)(?: [·×] 10([⁻]?[⁰¹²³⁴⁵⁶⁷⁸⁹]+))?")


def read_paper(text, decimal_sign):
    """The Decimal a printed number stands for; None unless it is one, in the language's marks."""
    m = PAPER.fullmatch(text.strip())
    if m is None or (decimal_sign == "," and "." in text) or (decimal_sign == "." and "," in text):
        return None
    value = decimal.Decimal(m.group(1).replace("−", "-").replace(",", "."))
    return value.scaleb(int(m.group(2).translate(SUPERSCRIPT))) if m.group(2) else value


def same_value(printed, machine_text):
    """A printed number stands for the machine CSV's text: equal once the trailing zeros go."""
    return printed is not None and printed.normalize() == decimal.Decimal(machine_text).normalize()


def rounded(text, digits):
    with decimal.localcontext() as c:
        c.prec, c.rounding = digits, decimal.ROUND_HALF_EVEN
        return +decimal.Decimal(text)

with tempfile.TemporaryDirectory() as d:
    csv_path, xml_path = os.path.join(d, "v.csv"), os.path.join(d, "v.xml")
    r = run("sheets", "--count", str(N), "--seed", "31", "--drive", "mixed", "--c2", "0..2e-4",
            "--questions", ",".join(QUESTIONS), "--tolerance", "2", "--csv", csv_path, "--csv-format", "machine",
            "--moodle", xml_path)
    check(r.returncode == 0, "sheets ran: " + r.stderr)

    with open(csv_path, encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f))
    header, rows = rows[0], rows[1:]
    check(header[:10] == ["Startwert", "Variante", "Uo/V", "U1/V", "C0/A", "C1/(A/V)", "C2/(A/V²)",
                          "C3/(A/V³)", "C4/(A/V⁴)", "Ansteuerung"], "CSV header " + repr(header))
    check(header[10:] == [q + "/" + UNITS[q] for q in QUESTIONS], "CSV question columns")
    check([row[:2] for row in rows] == [["31", str(k)] for k in range(1, N + 1)], "seed and k per row")

    # Every solution is what analyse --json says for the variant's values (the same 21 digits).
    for row in rows:
        options = []
        for name, text in zip(["u0", "u1", "c0", "c1", "c2", "c3", "c4"], row[2:9]):
            options += ["--" + name, text]
        a = run("analyse", "--json", "--drive", row[9], *options)
        check(a.returncode == 0, "analyse " + a.stderr)
        result = json.loads(a.stdout, parse_float=str)
        for q, value in zip(QUESTIONS, row[10:]):
            key, n = JSON_OF[q]
            expected = result[key] if n is None else result[key][n]
            if q == "k":
                check(abs(float(value) - 100 * float(expected)) <= 1e-12 * float(value), f"k of {row[1]}")
                check(1 <= float(value) <= 60, f"k of {row[1]} in the band")
            else:
                # The same 21-digit text: the same Real.
                check(value == expected, f"{q} of {row[1]}: {value} {expected}")

    # The quiz, element by element as Moodle's XML import reads it: one category for the seed, then
    # one cloze question per variant (a quiz's random question draws one question from a category).
    root = ET.parse(xml_path).getroot()
    check(root.tag == "quiz", "root is quiz")
    items = list(root)
    check(all(q.tag == "question" for q in items), "only questions")
    check([q.get("type") for q in items] == ["category"] + ["cloze"] * N,
          "one category, then a cloze per variant: " + repr([q.get("type") for q in items]))
    check(items[0].findtext("category/text") == "$course$/top/Startwert 31", "category names the seed")
    # Moodle's NUMBER_REGEX (question/type/multianswer/questiontype.php): an answer and a tolerance.
    number = r"-?(?:[0-9]+[.,]?[0-9]*|[.,][0-9]+)(?:[eE][-+]?[0-9]+)?"
    part = re.compile(r"\{([0-9]*):NUMERICAL:=(" + number + r"):(" + number + r")\}")
    pictures = {}
    for k, (item, row) in enumerate(zip(items[1:], rows), start=1):
        where = f"variant {k}"
        # The children in the order of Moodle's own export of a cloze question (no defaultgrade:
        # Moodle sums the parts' weights).
        check([c.tag for c in item] == ["name", "questiontext", "generalfeedback", "penalty", "hidden"],
              where + " children " + repr([c.tag for c in item]))
        check(item.findtext("name/text") == f"Startwert 31, Variante {k}", where + " name")
        check(item.findtext("hidden") == "0" and 0 <= float(item.findtext("penalty")) <= 1,
              where + " hidden and penalty")
        check(item.find("generalfeedback").get("format") == "html" and item.find("generalfeedback/text") is not None,
              where + " general feedback")
        qt = item.find("questiontext")
        check(qt.get("format") == "html", where + " html")
        text = qt.findtext("text")
        # The values as the sheets print them, each with its proper unit; they read back to the CSV's.
        shown = dict(re.findall(r"(Uo|U1|C[0-4]) = ([^;<]+)", text))
        for name, unit, value in zip(NAMES, VALUE_UNITS, row[2:9]):
            number, _, shown_unit = shown.get(name, "").rpartition(" ")
            check(shown_unit == unit and same_value(read_paper(number, ","), value),
                  f"{where}: {name} = {shown.get(name)!r} against {value} {unit}")
        check(("sin ( w1" if row[9] == "sin" else "cos ( w1") in text, where + " drive in text")
        # Every brace starts a well-formed part, one per asked value in the asked order, each after
        # its label and before its unit; the value is the CSV's, the tolerance 2 % of it.
        check(text.count("{") == len(QUESTIONS) and text.count("}") == len(QUESTIONS), where + " only the parts")
        lines = [line for line in text.split("\n") if "{" in line]
        check(len(lines) == len(QUESTIONS), where + " a line per part")
        for q, line, value in zip(QUESTIONS, lines, row[10:]):
            m = part.search(line)
            check(m is not None, f"{where} {q}: a NUMERICAL part in {line!r}")
            if m is None:
                continue
            check(m.group(1) == "1", f"{where} {q}: weight 1")
            check(line == f"<p>{LABELS[q]} = {m.group(0)} {UNITS[q]}</p>", f"{where} {q}: {line!r}")
            check(m.group(2) == value, f"{where} {q}: answer {m.group(2)} against {value}")
            t, expected = float(m.group(3)), float(value)
            check(abs(t - abs(expected) * 0.02) <= 1e-15 * abs(expected) + 1e-300, f"{where} {q}: tolerance {t}")
        # The sheet's picture travels with the question and is shown in its text.
        files = qt.findall("file")
        check(len(files) == 1 and files[0].get("encoding") == "base64" and files[0].get("path") == "/",
              where + " one picture")
        check('src="@@PLUGINFILE@@/' + files[0].get("name") + '"' in text, where + " picture in the text")
        png = base64.b64decode(files[0].text)
        check(png[:8] == b"\x89PNG\r\n\x1a\n" and struct.unpack(">I", png[16:20])[0] == 358,
              where + " a PNG of the sheet's column")
        pictures[k] = png
    check(len(set(pictures.values())) == N, "each variant its own picture")

    # The page's link per variant, quoted because of its decimal commas.
    r = run("sheets", "--count", "2", "--seed", "31", "--csv", csv_path, "--csv-format", "machine", "--base",
            "https://example.org/p#alt")
    check(r.returncode == 0, "with --base: " + r.stderr)
    with open(csv_path, encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f))
    check(rows[0][-1] == "Link" and rows[1][-1].startswith("https://example.org/p#u0=")
          and "drive=sin" in rows[1][-1], "link column " + repr(rows[1][-1:]))
    # The link opens the page as an exercise: the student sees no answer.
    check(all(row[-1].endswith("&exercise=1") for row in rows[1:]), "exercise links " + repr(rows[1][-1:]))

    # The default CSV opens in columns in a spreadsheet of the run's language: its separator, its
    # decimal sign, numbers it reads (3,7E-05, never 8.9e-05 or a point that is a thousands mark
    # in German), each back to the machine CSV's value at the 15 digits written.
    machine_path, sheet_path = os.path.join(d, "m.csv"), os.path.join(d, "t.csv")
    common = ["sheets", "--count", str(N), "--seed", "31", "--drive", "mixed", "--questions", ",".join(QUESTIONS),
              "--base", "https://example.org/p"]
    for lang, separator, decimal_sign in (("de", ";", ","), ("en", ",", ".")):
        r = run("--lang", lang, *common, "--csv", machine_path, "--csv-format", "machine")
        r2 = run("--lang", lang, *common, "--csv", sheet_path)
        check(r.returncode == 0 and r2.returncode == 0, f"{lang}: {r.stderr} {r2.stderr}")
        with open(machine_path, encoding="utf-8", newline="") as f:
            machine = list(csv.reader(f))
        with open(sheet_path, "rb") as f:
            raw = f.read()
        # UTF-8 with a byte order mark, so that the units' ² ³ ⁴ ° are read as UTF-8.
        check(raw.startswith(b"\xef\xbb\xbf"), f"{lang}: byte order mark")
        table = list(csv.reader(raw.decode("utf-8-sig").splitlines(), delimiter=separator))
        check(table[0] == machine[0], f"{lang}: the header of the machine CSV {table[0]!r}")
        check(table[0][0] == ("Startwert" if lang == "de" else "Seed"), f"{lang}: header in the language")
        check(len(table) == N + 1 and all(len(t) == len(machine[0]) for t in table), f"{lang}: in columns")
        for t, m in zip(table[1:], machine[1:]):
            check(t[:2] == m[:2] and t[9] == m[9] and t[-1] == m[-1], f"{lang}: seed, k, drive, link of {m[1]}")
            for column, (cell, value) in enumerate(zip(t[2:-1], m[2:-1]), start=2):
                if column == 9:
                    continue
                other = "." if decimal_sign == "," else ","
                number = re.fullmatch(r"-?[0-9]+(?:[.,][0-9]+)?(?:E[-+][0-9]{2,})?", cell)
                digits = len(re.sub(r"[^0-9]", "", cell.split("E")[0]).lstrip("0"))
                check(number is not None and other not in cell and digits <= 15,
                      f"{lang}: a number in the language's form: {cell!r}")
                check(decimal.Decimal(cell.replace(",", ".")).normalize() == rounded(value, 15).normalize(),
                      f"{lang}: {cell} reads back to {value} at 15 digits")

    # Refusals: exit 2 with a message naming the option or the constraint; 1 a file not written.
    old = "alt"
    with open(csv_path, "w") as f:
        f.write(old)
    base = ["sheets", "--seed", "1", "--csv", csv_path]
    cases = [
        (["--count", "0"], 2, "Anzahl der Varianten"),
        (["--count", "1001"], 2, "Anzahl der Varianten"),
        (["--count", "3", "--c1", ""], 2, "Leerer Bereich für c1"),
        (["--count", "3", "--c1", "2..1"], 2, "Im Bereich für c1 ist VON größer als BIS: 2..1"),
        (["--count", "3", "--u1", "1..x"], 2, "enthält unzulässige Zeichen"),
        (["--count", "3", "--u1", "0"], 2, "ausserhalb des zulässigen Wertebereiches"),
        (["--count", "3", "--c2", "0", "--c3", "0", "--c4", "0", "--distortion-band", "99:100"], 2,
         "der Klirrfaktor liegt unter dem Band 99.00 % … 100.00 %"),
        (["--count", "3", "--distortion-band", "5"], 2, "Klirrfaktor-Band"),
        (["--count", "3", "--digits", "9"], 2, "gültiger Stellen"),
        (["--count", "3", "--tolerance", "-1"], 2, "--tolerance"),
        (["--count", "3", "--spread", "x"], 2, "--spread"),
        (["--count", "3", "--questions", "S,a7"], 2, "--questions"),
        (["--count", "3", "--drive", "tan"], 2, "mixed"),
        (["--count", "3", "--csv-format", "xlsx"], 2, "CSV-Format (erlaubt sind spreadsheet und machine): xlsx"),
        (["--count", "3", "--c1", "1/0"], 3, "Gleitkommadivision durch Null"),
        (["--count", "3", "--frobnicate", "1"], 2, "Unbekannte Option: --frobnicate"),
    ]
    for extra, code, message in cases:
        r = run(*base, *extra)
        check(r.returncode == code and message in r.stderr, f"{extra}: {r.returncode} {r.stderr!r}")
    for args, message in [(["sheets", "--seed", "1", "--csv", csv_path], "--count"),
                          (["sheets", "--count", "1", "--csv", csv_path], "--seed"),
                          (["sheets", "--count", "1", "--seed", "-1", "--csv", csv_path], "Startwert"),
                          (["sheets", "--count", "1", "--seed", "1"], "--csv")]:
        r = run(*args)
        check(r.returncode == 2 and message in r.stderr, f"{args}: {r.returncode} {r.stderr!r}")
    with open(csv_path) as f:
        check(f.read() == old, "a refusal leaves the file as it was")
    r = run("sheets", "--count", "1", "--seed", "1", "--moodle", os.path.join(d, "fehlt", "q.xml"))
    check(r.returncode == 1 and "fehlt/q.xml" in r.stderr and "nicht geschrieben" in r.stderr,
          f"unwritable: {r.returncode} {r.stderr!r}")

    # The PDFs (drawn by lumira-render): the sheet asks and shows no answer, the solutions show
    # the CSV's answers, and the QR code on the sheet reads back as the variant's link.
    sheets, solutions = os.path.join(d, "blaetter.pdf"), os.path.join(d, "loesungen.pdf")
    r = run("sheets", "--count", "2", "--seed", "5", "--questions", "Ieff,k,A2", "--csv", csv_path, "--csv-format",
            "machine", "--base", "https://example.org/lumira/", "--out", sheets, "--solutions", solutions)
    check(r.returncode == 0 and r.stderr == "", "PDFs: " + r.stderr)
    with open(csv_path, encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f))

    def text_of(path, page):
        return subprocess.run(["pdftotext", "-layout", "-f", str(page), "-l", str(page), path, "-"],
                              capture_output=True, text=True, check=True).stdout

    for page, row in ((1, rows[1]), (2, rows[2])):
        asked, solved = text_of(sheets, page), text_of(solutions, page)
        for label in ("Effektivwert von i ( t )", "Klirrfaktor von i ( t )", "Amplitude A[2]"):
            check(label in asked and label in solved, f"page {page}: {label}")
        check(f"Variante {page} von 2" in asked and "Startwert 5" in asked, f"page {page}: variant and seed")
        check("Kennwerte" not in asked and "%" in asked, f"page {page}: no analysis on the sheet")
        # Both pages print the values as German writes them, each with its proper unit (A/V⁴, not
        # the window's label "A / [ V²V² ]"), reading back to the CSV's entry texts.
        for name, unit, value in zip(NAMES, VALUE_UNITS, row[2:9]):
            for what, text in (("sheet", asked), ("solutions", solved)):
                line = re.search(r"^\s*" + name + r" = (.+) (\S+)$", text, re.M)
                check(line is not None and line.group(2) == unit and same_value(read_paper(line.group(1), ","), value),
                      f"page {page}, {what}: {name} {line and line.group(0)!r} against {value} {unit}")
        check("V²V²" not in asked, f"page {page}: no window label on the sheet")
        # The solutions print the panels' digits in German notation; the CSV holds the same values
        # at 21 digits.
        solution_values = [decimal.Decimal(v) for v in row[-4:-1]]
        printed = [line.split(" = ")[-1].strip().rpartition(" ")[0] for line in solved.splitlines()
                   if any(line.strip().startswith(f"{n}.") for n in (1, 2, 3))]
        numbers = [read_paper(p, ",") for p in printed]
        check(len(printed) == 3 and all(n is not None and abs(n - v) <= abs(v) * decimal.Decimal("1e-4")
                                        for n, v in zip(numbers, solution_values)),
              f"page {page}: solutions {printed} against {solution_values}")
        # The solutions' picture shows the whole state: each field's value as the window writes
        # it and the chosen drive, not empty fields.
        for value in row[2:9]:
            mantissa, exponent = f"{float(value):.4E}".split("E")
            field = f"{mantissa}E{int(exponent):+04d}"
            check(field in solved, f"page {page}: field value {field} in the solutions' picture")
        drive = "sin" if row[9] == "sin" else "cos"
        check(f"u ( t ) = Uo + U1 · {drive} ( w1 · t )" in solved, f"page {page}: the drive {drive} in the picture")
        image = os.path.join(d, f"seite{page}")
        subprocess.run(["pdftoppm", "-r", "150", "-f", str(page), "-l", str(page), "-png", "-singlefile", sheets, image],
                       check=True)
        decoded = subprocess.run(["zbarimg", "--quiet", "--raw", image + ".png"], capture_output=True, text=True).stdout.strip()
        check(decoded == row[-1], f"page {page}: QR code {decoded!r} against {row[-1]!r}")
    r = run("sheets", "--count", "1", "--seed", "1", "--out", os.path.join(d, "fehlt", "s.pdf"))
    check(r.returncode == 1 and "nicht geschrieben" in r.stderr, f"unwritable PDF: {r.returncode} {r.stderr!r}")

for f in failures:
    print("FAILED:", f)
sys.exit(1 if failures else 0)
