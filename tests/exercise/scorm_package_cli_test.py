"""lumira-cli sheets --scorm end to end, the package read as a learning platform imports it: the
manifest's default organization, its item and the SCO resource it names, the launch file and
every listed file in the zip and every file of the zip listed; the settings in the launch page
equal to scorm.json and, variant by variant, to the machine CSV of the same run; the page's zip
found where it is installed; a missing or unfit page refused with every file of the run left
unwritten.

    scorm_package_cli_test.py LUMIRA_CLI
"""
import csv
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
import zipfile

CLI = None
CP = '{http://www.imsproject.org/xsd/imscp_rootv1p1p2}'
ADLCP = '{http://www.adlnet.org/xsd/adlcp_rootv1p2}'
# A page as its build zips it, small: the launch page and the files beside it, one in a folder.
PAGE = {
    'index.html': '<!DOCTYPE html>\n<html lang="de">\n<head>\n<title>lumira</title>\n</head>\n<body></body>\n</html>\n',
    'lumira.js': 'console.log(1);\n' * 200,
    'lumira.wasm': '\0asm' + 'x' * 1000,
    'icons/icon.svg': '<svg xmlns="http://www.w3.org/2000/svg"/>',
}


def zip_of(files):
    out = io.BytesIO()
    with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as z:
        for name, text in files.items():
            z.writestr(name, text)
    return out.getvalue()


def run(*args, cli=None):
    return subprocess.run([cli or CLI, 'sheets', *args], capture_output=True, text=True,
                          env=dict(os.environ, LANGUAGE='de'))


class Package(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix='lumira-scorm-cli-')
        cls.page = os.path.join(cls.tmp, 'lumira-web.zip')
        with open(cls.page, 'wb') as f:
            f.write(zip_of(PAGE))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def path(self, name):
        return os.path.join(self.tmp, name)

    def test_the_package_imports_as_a_platform_reads_it(self):
        args = ['--count', '8', '--seed', '31', '--c3', '1e-5..4e-5', '--drive', 'cos', '--questions', 'A2,Phi1,Ieff,Q',
                '--digits', '3', '--tolerance', '1.5', '--spread', '15']
        done = run(*args, '--scorm', self.path('class.zip'), '--page', self.page, '--csv', self.path('class.csv'),
                   '--csv-format', 'machine')
        self.assertEqual(done.returncode, 0, done.stderr)
        with zipfile.ZipFile(self.path('class.zip')) as z:
            self.assertIsNone(z.testzip())
            names = z.namelist()
            files = {n: z.read(n) for n in names}
        self.assertIn('imsmanifest.xml', names)
        manifest = ET.fromstring(files['imsmanifest.xml'])
        self.assertEqual(manifest.tag, CP + 'manifest')
        self.assertEqual(manifest.find(f'{CP}metadata/{CP}schema').text, 'ADL SCORM')
        self.assertEqual(manifest.find(f'{CP}metadata/{CP}schemaversion').text, '1.2')
        organizations = manifest.find(CP + 'organizations')
        default = [o for o in organizations.findall(CP + 'organization')
                   if o.get('identifier') == organizations.get('default')]
        self.assertEqual(len(default), 1)
        items = default[0].findall(CP + 'item')
        self.assertEqual(len(items), 1)
        self.assertIn('Startwert 31', default[0].find(CP + 'title').text)
        resources = {r.get('identifier'): r for r in manifest.find(CP + 'resources').findall(CP + 'resource')}
        sco = resources[items[0].get('identifierref')]
        self.assertEqual(sco.get(ADLCP + 'scormtype'), 'sco')
        self.assertEqual(sco.get('type'), 'webcontent')
        self.assertEqual(sco.get('href'), 'index.html')
        listed = [f.get('href') for f in sco.findall(CP + 'file')]
        self.assertEqual(sorted(listed), sorted(n for n in names if n != 'imsmanifest.xml'))
        self.assertEqual(len(set(names)), len(names))
        for name in PAGE:
            if name != 'index.html':
                self.assertEqual(files[name].decode(), PAGE[name], name)

        # The launch page is the page's with the settings in it, the same as scorm.json.
        launch = files['index.html'].decode()
        block = re.search(r'<script type="application/json" id="lumira-scorm">(.*?)</script>\n</head>', launch, re.S)
        self.assertIsNotNone(block)
        self.assertEqual(launch.replace(block.group(0), '</head>'), PAGE['index.html'])
        settings = json.loads(block.group(1))
        self.assertEqual(settings, json.loads(files['scorm.json']))
        self.assertEqual((settings['seed'], settings['count'], settings['digits'], settings['drive']), ('31', 8, 3, 'cos'))
        self.assertEqual(settings['scorm'], '1.2')
        self.assertEqual((settings['spread_percent'], settings['tolerance_percent']), (15, 1.5))
        self.assertEqual(settings['ranges'], {'c3': '1e-5..4e-5'})
        self.assertEqual(settings['questions'], ['A2', 'Phi1', 'Ieff', 'Q'])

        # Each variant is the CSV's: its values in its state, its asked values to the digit.
        with open(self.path('class.csv'), newline='', encoding='utf-8') as f:
            rows = list(csv.reader(f))
        self.assertEqual(len(settings['variants']), len(rows) - 1)
        keys = ['u0', 'u1', 'c0', 'c1', 'c2', 'c3', 'c4']
        for variant, row in zip(settings['variants'], rows[1:]):
            self.assertEqual(variant['k'], int(row[1]))
            state = dict(p.split('=') for p in variant['state'].lstrip('#').split('&'))
            self.assertEqual([float(state[k].replace(',', '.')) for k in keys], [float(v) for v in row[2:9]])
            self.assertEqual(state['drive'], row[9])
            self.assertEqual(state['exercise'], '1')
            self.assertEqual(variant['expected'], row[10:14])

        # The same run gives the same bytes.
        again = run(*args, '--scorm', self.path('again.zip'), '--page', self.page)
        self.assertEqual(again.returncode, 0, again.stderr)
        with open(self.path('class.zip'), 'rb') as a, open(self.path('again.zip'), 'rb') as b:
            self.assertEqual(a.read(), b.read())

    def test_the_2004_form_has_its_manifest_and_says_so_to_the_page(self):
        done = run('--count', '3', '--seed', '4', '--scorm', self.path('2004.zip'), '--page', self.page,
                   '--scorm-version', '2004')
        self.assertEqual(done.returncode, 0, done.stderr)
        with zipfile.ZipFile(self.path('2004.zip')) as z:
            names = z.namelist()
            manifest = ET.fromstring(z.read('imsmanifest.xml'))
            settings = json.loads(z.read('scorm.json'))
        cp = '{http://www.imsglobal.org/xsd/imscp_v1p1}'
        self.assertEqual(manifest.tag, cp + 'manifest')
        self.assertEqual(manifest.find(f'{cp}metadata/{cp}schemaversion').text, '2004 4th Edition')
        organizations = manifest.find(cp + 'organizations')
        item = [o for o in organizations.findall(cp + 'organization')
                if o.get('identifier') == organizations.get('default')][0].find(cp + 'item')
        sco = [r for r in manifest.find(cp + 'resources').findall(cp + 'resource')
               if r.get('identifier') == item.get('identifierref')][0]
        self.assertEqual(sco.get('{http://www.adlnet.org/xsd/adlcp_v1p3}scormType'), 'sco')
        self.assertEqual(sorted(f.get('href') for f in sco.findall(cp + 'file')),
                         sorted(n for n in names if n != 'imsmanifest.xml'))
        self.assertEqual(settings['scorm'], '2004')
        refused = run('--count', '3', '--seed', '4', '--scorm', self.path('bad.zip'), '--page', self.page,
                      '--scorm-version', '3')
        self.assertEqual(refused.returncode, 2)
        self.assertIn('Unzulässige SCORM-Fassung (erlaubt sind 1.2 und 2004): 3', refused.stderr)
        self.assertFalse(os.path.exists(self.path('bad.zip')))

    def test_the_installed_page_is_found_beside_the_program(self):
        root = self.path('usr')
        os.makedirs(os.path.join(root, 'bin'))
        os.makedirs(os.path.join(root, 'share', 'lumira'))
        cli = os.path.join(root, 'bin', 'lumira-cli')
        shutil.copy(CLI, cli)
        missing = run('--count', '2', '--seed', '1', '--scorm', self.path('found.zip'), cli=cli)
        self.assertEqual(missing.returncode, 2)
        self.assertIn('fehlt die Browser-Seite (lumira-web.zip)', missing.stderr)
        shutil.copy(self.page, os.path.join(root, 'share', 'lumira', 'lumira-web.zip'))
        found = run('--count', '2', '--seed', '1', '--scorm', self.path('found.zip'), cli=cli)
        self.assertEqual(found.returncode, 0, found.stderr)
        with zipfile.ZipFile(self.path('found.zip')) as z:
            self.assertIn('lumira.wasm', z.namelist())

    def test_an_unfit_page_is_refused_and_no_file_of_the_run_is_written(self):
        with open(self.path('no-index.zip'), 'wb') as f:
            f.write(zip_of({'lumira.js': 'x'}))
        with open(self.path('text.zip'), 'w') as f:
            f.write('no zip')
        for page, said in [(self.path('text.zip'), 'lässt sich nicht als Zip lesen: ' + self.path('text.zip')),
                           (self.path('no-index.zip'), 'enthält keine index.html mit </head>: ' + self.path('no-index.zip')),
                           (self.path('none.zip'), 'lässt sich nicht als Zip lesen: ' + self.path('none.zip'))]:
            done = run('--count', '2', '--seed', '1', '--csv', self.path('refused.csv'), '--scorm',
                       self.path('refused.zip'), '--page', page)
            self.assertEqual(done.returncode, 2, page)
            self.assertIn(said, done.stderr)
            self.assertFalse(os.path.exists(self.path('refused.csv')))
            self.assertFalse(os.path.exists(self.path('refused.zip')))


if __name__ == '__main__':
    CLI = os.path.abspath(sys.argv.pop(1))
    unittest.main()
