"""The SVG documents of the default picture and the spectrum, read by a real XML parser.

Usage: svg_documents.py TEST_BINARY OUT_DIR. Runs the picture tests of the SVG canvas, which write
the documents into OUT_DIR, then parses each one and checks its root and its texts.
"""
import os
import subprocess
import sys
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"

binary, out_dir = sys.argv[1], sys.argv[2]
os.makedirs(out_dir, exist_ok=True)
for name in ("picture.svg", "spectrum.svg"):
    if os.path.exists(os.path.join(out_dir, name)):
        os.remove(os.path.join(out_dir, name))
env = dict(os.environ, LUMIRA_SVG_CHECK_DIR=out_dir)
subprocess.run([binary, "--gtest_filter=SvgCanvasPicture.*"], env=env, check=True, stdout=subprocess.DEVNULL)

expected = {
    "picture.svg": ("2020", "1426", "0 0 1010 713", ["Effektivwert :", "2.3183E-002 A", "Kennwerte von    i ( t )"]),
    "spectrum.svg": ("700", "600", "0 0 700 600", ["Amplitudenspektrum   A [ n ] / A"]),
}
for name, (width, height, view_box, texts) in expected.items():
    root = ET.parse(os.path.join(out_dir, name)).getroot()
    assert root.tag == SVG + "svg", (name, root.tag)
    assert (root.get("width"), root.get("height"), root.get("viewBox")) == (width, height, view_box), (name, root.attrib)
    found = [t.text for t in root.iter(SVG + "text")]
    for t in texts:
        assert t in found, (name, t)
    print(name, "parsed:", len(found), "texts,", sum(1 for _ in root.iter(SVG + "path")), "paths")
