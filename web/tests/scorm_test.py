#!/usr/bin/python3
"""The sheets' SCORM package in a learning platform, in headless Chromium.

    scorm_test.py <build/web> <lumira-cli> <build/npm>

lumira-cli makes a package from the built page (lumira-web.zip) with the sheets' CSV beside it;
the package is unpacked into a folder served on 127.0.0.1, beside a host page that plays the
platform: scorm-again's SCORM 1.2 API (installed into build/npm by scripts/setup.sh) as
window.API, every call logged (and its SCORM 2004 API as API_1484_11 for the 2004 form), and a frame that opens the package's launch page. The learner's
variant, its values and questions are held to the CSV; the answers checked (right, wrong,
unreadable) to what the platform stored; a relaunch to suspend_data; a platform that refuses
every value to the answers kept on the screen; a page without a platform to its note.
Without scorm-again the test is skipped, except in CI, which installs it.
"""
import csv
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile

from selenium.webdriver.common.by import By

import browser
from browser import start_browser

WEB = CLI = NPM = None
QUESTIONS = ['Ieff', 'b1', 'k', 'A2']
FIELDS = ['E_u0', 'E_u1', 'E_c0', 'E_c1', 'E_c2', 'E_c3', 'E_c4']

HOST = r'''<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>platform</title><script src="scorm12.min.js"></script>
<script src="scorm2004.min.js"></script></head>
<body>
<iframe id="sco" name="sco" width="1300" height="900"></iframe>
<script>
// The platform: a fresh API for each launch, loaded with what it kept of the learner; every
// call logged. failing 'refuse': LMSSetValue and LMSCommit refuse with error 351; 'lose': after
// LMSInitialize every call throws, as an API whose window is gone.
window.calls = [];
window.launch = function (learner, kept, failing) {
  const real = new Scorm12API({ logLevel: 5, autocommit: false });
  const data = JSON.parse(JSON.stringify(kept || {}));
  data.core = Object.assign({}, data.core || {}, { student_id: learner, student_name: 'Test, ' + learner });
  if (kept) data.core.entry = 'resume';
  real.loadFromJSON(data);
  window.real = real;
  window.calls = [];
  const api = {};
  let refused = false;
  for (const name of ['LMSInitialize', 'LMSFinish', 'LMSGetValue', 'LMSSetValue', 'LMSCommit', 'LMSGetLastError',
                      'LMSGetErrorString', 'LMSGetDiagnostic']) {
    api[name] = (...args) => {
      window.calls.push([name, ...args]);
      if (failing === 'lose' && name !== 'LMSInitialize' && name !== 'LMSGetValue') throw new Error('gone');
      if (failing === 'refuse' && (name === 'LMSSetValue' || name === 'LMSCommit')) { refused = true; return 'false'; }
      if (failing === 'refuse' && name === 'LMSGetLastError' && refused) return '351';
      if (failing === 'refuse' && name === 'LMSGetErrorString' && refused) return 'General Set Failure';
      return String(real[name](...args));
    };
  }
  window.API = api;
  document.getElementById('sco').src = 'package/index.html';
};
// SCORM 2004: the API under its own name, the package of that form.
window.launch2004 = function (learner) {
  const real = new Scorm2004API({ logLevel: 5, autocommit: false });
  real.loadFromJSON({ learner_id: learner, learner_name: 'Test, ' + learner });
  window.real = real;
  window.API = undefined;
  window.API_1484_11 = real;
  document.getElementById('sco').src = 'package2004/index.html';
};
window.stored = () => JSON.parse(JSON.stringify(window.real.cmi));
</script>
</body></html>
'''


def scorm_again(form='scorm12'):
    return os.path.join(NPM, 'node_modules', 'scorm-again', 'dist', form + '.min.js')


class Platform(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix='lumira-scorm-')
        package = os.path.join(cls.tmp, 'sheets.zip')
        table = os.path.join(cls.tmp, 'class.csv')
        run = [CLI, 'sheets', '--count', '12', '--seed', '7', '--questions', ','.join(QUESTIONS), '--tolerance', '2',
               '--page', os.path.join(WEB, 'lumira-web.zip')]
        subprocess.run(run + ['--csv', table, '--csv-format', 'machine', '--scorm', package], check=True,
                       env=dict(os.environ, LANGUAGE='de'))
        package2004 = os.path.join(cls.tmp, 'sheets-2004.zip')
        subprocess.run(run + ['--scorm', package2004, '--scorm-version', '2004'], check=True, env=dict(os.environ, LANGUAGE='de'))
        with open(table, newline='', encoding='utf-8') as f:
            rows = list(csv.reader(f))
        cls.header = rows[0]
        cls.variants = {int(r[1]): r for r in rows[1:]}
        site = os.path.join(cls.tmp, 'site')
        with zipfile.ZipFile(package) as z:
            z.extractall(os.path.join(site, 'package'))
        with zipfile.ZipFile(package2004) as z:
            z.extractall(os.path.join(site, 'package2004'))
        shutil.copy(scorm_again(), site)
        shutil.copy(scorm_again('scorm2004'), site)
        with open(os.path.join(site, 'host.html'), 'w', encoding='utf-8') as f:
            f.write(HOST)
        cls.server = browser.Server(site)
        cls.driver, cls.profile = start_browser(width=1400, height=1000)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()
        shutil.rmtree(cls.profile, ignore_errors=True)
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def setUp(self):
        self.driver.switch_to.default_content()
        self.driver.get(self.server.url + 'host.html')

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def wait_for(self, condition, timeout=20):
        return browser.WebDriverWait(self.driver, timeout, poll_frequency=0.05).until(condition)

    def launch(self, learner, kept=None, failing=None, form='1.2'):
        """The learner's page in the platform's frame; the driver inside it, its variant back."""
        self.driver.switch_to.default_content()
        if form == '2004':
            self.js('launch2004(arguments[0])', learner)
        else:
            self.js('launch(arguments[0], arguments[1], arguments[2])', learner, kept, failing)
        self.driver.switch_to.frame('sco')
        self.wait_for(lambda d: d.execute_script('return !!(window.lumira && lumira.ready && lumira.scorm && lumira.scorm.variant())'))
        return self.js('return lumira.scorm.variant()')

    def platform(self, script, *args):
        self.driver.switch_to.default_content()
        try:
            return self.js(script, *args)
        finally:
            self.driver.switch_to.frame('sco')

    def expected(self, k):
        """The CSV's asked values of variant k, by question."""
        row = self.variants[k]
        return {q: row[self.header.index(next(h for h in self.header if h.split('/')[0] == q))] for q in QUESTIONS}

    def answer(self, texts):
        for q, text in zip(QUESTIONS, texts):
            field = self.driver.find_element(By.ID, 'teaching_' + q)
            field.clear()
            if text:
                field.send_keys(text)
        self.driver.find_element(By.ID, 'teaching_check').click()

    def test_a_check_is_stored_as_the_platform_reads_it(self):
        k = self.launch('student-0017')
        self.assertEqual(self.el_text('teaching_variant'), f'Aufgabe {k}')
        # The values shown are the CSV's variant, read-only, and so is the drive.
        row = self.variants[k]
        shown = [self.js('return document.getElementById(arguments[0]).value', f) for f in FIELDS]
        self.assertEqual([float(v.replace(',', '.')) for v in shown], [float(x) for x in row[2:9]])
        self.assertTrue(all(self.js('return document.getElementById(arguments[0]).readOnly', f) for f in FIELDS))
        self.assertTrue(self.js("return document.getElementById('rb0').disabled && document.getElementById('rb1').disabled"))
        # The sheet's questions, asked in the exercise mode, which stays; no example replaces them.
        self.assertEqual(self.js("return Array.from(document.querySelectorAll('#teaching_rows input')).map((e) => e.id)"),
                         ['teaching_' + q for q in QUESTIONS])
        self.assertFalse(self.js("return lumira.menu.run('teaching') || lumira.menu.run('example.1')"))
        self.assertTrue(self.js('return lumira.teaching.open() && Module._lumira_teaching_on() === 1'))
        self.assertFalse(self.js("return document.getElementById('teaching_solve').offsetParent !== null"))
        self.assertEqual(self.platform('return stored().core.lesson_status'), 'incomplete')

        want = self.expected(k)
        right = lambda q: repr(float(want[q]))
        # Ieff right, b1 wrong by far, k unreadable, A2 right within the sheet's 2 % (not 1 %).
        typed = [right('Ieff'), repr(float(want['b1']) * 3 + 1), 'zwei', repr(float(want['A2']) * 1.015)]
        self.answer(typed)
        cmi = self.platform('return stored()')
        self.assertEqual(cmi['core']['score'], {'raw': '50', 'min': '0', 'max': '100'})
        self.assertEqual(cmi['core']['lesson_status'], 'failed')
        interactions = [cmi['interactions'][str(n)] for n in range(len(QUESTIONS))]
        self.assertEqual([(i['id'], i['type'], i['student_response'], i['correct_responses']['0']['pattern'], i['result'])
                          for i in interactions],
                         [(q, 'fill-in', t, want[q], r) for q, t, r in
                          zip(QUESTIONS, typed, ['correct', 'wrong', 'unanticipated', 'correct'])])
        self.assertEqual(json.loads(cmi['suspend_data']), {'k': k, 'answers': typed})
        names = [c[0] for c in self.platform('return calls')]
        self.assertEqual(names[-1], 'LMSCommit')

        # All right: passed, 100, the new answers after the first ones in the platform's journal.
        self.answer([right(q) for q in QUESTIONS])
        cmi = self.platform('return stored()')
        self.assertEqual((cmi['core']['score']['raw'], cmi['core']['lesson_status']), ('100', 'passed'))
        self.assertEqual(len(cmi['interactions']), 2 * len(QUESTIONS))
        self.assertEqual(cmi['interactions'][str(len(QUESTIONS))]['result'], 'correct')
        self.driver.save_screenshot(os.environ.get('LUMIRA_SCORM_SHOT', os.path.join(self.tmp, 'shot.png')))
        print('stored CMI of student-0017:', json.dumps(cmi, ensure_ascii=False, sort_keys=True), file=sys.stderr)

        # Closing the page ends the session.
        self.platform("document.getElementById('sco').src = 'about:blank'")
        self.driver.switch_to.default_content()
        self.wait_for(lambda d: d.execute_script("return calls.some((c) => c[0] === 'LMSFinish')"))
        cmi = self.js('return stored()')
        self.assertRegex(cmi['core']['session_time'], r'^\d{2,4}:\d\d:\d\d(\.\d+)?$')
        self.assertEqual(self.js('return real.currentState'), 2)  # terminated

    def el_text(self, id_):
        return self.js('return document.getElementById(arguments[0]).textContent', id_)

    def test_learners_get_their_variants_and_come_back_to_their_answers(self):
        first = self.launch('student-0001')
        typed = ['1', '', '3,5', 'abc']
        for q, text in zip(QUESTIONS, typed):
            if text:
                self.driver.find_element(By.ID, 'teaching_' + q).send_keys(text)
        self.driver.find_element(By.ID, 'teaching_check').click()
        kept = self.platform('return stored()')
        # A values' change by a dropped file or an edited address is undone, the answers kept.
        self.js("lumira.explore.chooseExample(2)")
        self.assertEqual(self.js("return lumira.teaching.answers()"), typed)
        self.assertEqual(self.js("return Module.ccall('lumira_scorm_holds', 'number', ['string'], [arguments[0]])",
                                 self.js("return JSON.parse(document.getElementById('lumira-scorm').textContent)"
                                         ".variants.find((v) => v.k === lumira.scorm.variant()).state")), 1)
        # Back another day: the same variant, the answers as typed.
        again = self.launch('student-0001', {'suspend_data': kept['suspend_data'],
                                             'core': {'lesson_status': kept['core']['lesson_status']}})
        self.assertEqual(again, first)
        self.assertEqual(self.js("return lumira.teaching.answers()"), typed)
        self.assertEqual(self.platform('return stored().core.lesson_status'), 'failed')
        # Another learner: another variant, its values as the CSV lists them.
        other = self.launch('student-0002')
        self.assertNotEqual(other, first)
        self.assertEqual(self.el_text('teaching_variant'), f'Aufgabe {other}')
        shown = [self.js('return document.getElementById(arguments[0]).value', f) for f in FIELDS]
        self.assertEqual([float(v.replace(',', '.')) for v in shown], [float(x) for x in self.variants[other][2:9]])
        self.assertEqual(self.js("return lumira.teaching.answers()"), ['', '', '', ''])

    def test_a_refusing_or_lost_platform_is_told_once_and_keeps_the_answers(self):
        for failing, said in [('refuse', 'nimmt das Ergebnis nicht an (351: General Set Failure)'),
                              ('lose', 'antwortet nicht mehr')]:
            with self.subTest(failing):
                self.refused_or_lost(failing, said)

    def refused_or_lost(self, failing, said):
        self.launch('student-0003', failing=failing)
        typed = ['1E-2', '2', '3', '4']
        self.answer(typed)
        problem = self.el_text('teaching_problem')
        self.assertIn(said, problem)
        self.assertTrue(self.js("return document.getElementById('teaching_problem').offsetParent !== null"))
        self.assertEqual(self.js("return lumira.teaching.answers()"), typed)
        self.driver.find_element(By.ID, 'teaching_check').click()
        self.assertEqual(self.el_text('teaching_problem'), problem)
        self.assertEqual(self.js("return lumira.teaching.answers()"), typed)
        self.assertTrue(self.el_text('teaching_score'))

    def test_the_2004_package_reports_to_its_api(self):
        k = self.launch('student-0017', form='2004')
        self.assertEqual(k, self.launch('student-0017'))  # the same learner, the same variant
        self.launch('student-0017', form='2004')
        self.assertEqual(self.platform('return stored().completion_status'), 'incomplete')
        want = self.expected(k)
        typed = [repr(float(want['Ieff'])), 'zwei', repr(float(want['k'])), '']
        self.answer(typed)
        cmi = self.platform('return stored()')
        self.assertEqual((cmi['score']['raw'], cmi['score']['scaled'], cmi['score']['min'], cmi['score']['max']),
                         ('50', '0.5', '0', '100'))
        self.assertEqual((cmi['success_status'], cmi['completion_status']), ('failed', 'completed'))
        got = [(i['id'], i['learner_response'], i['correct_responses']['0']['pattern'], i['result'])
               for i in (cmi['interactions'][str(n)] for n in range(len(QUESTIONS)))]
        self.assertEqual(got, [(q, t, want[q], r) for q, t, r in
                               zip(QUESTIONS, typed, ['correct', 'unanticipated', 'correct', 'incorrect'])])
        self.assertEqual(json.loads(cmi['suspend_data']), {'k': k, 'answers': typed})
        self.platform("document.getElementById('sco').src = 'about:blank'")
        self.driver.switch_to.default_content()
        self.wait_for(lambda d: d.execute_script('return real.currentState === 2'))
        self.assertEqual(self.js('return stored().exit'), 'suspend')

    def test_without_a_platform_the_package_says_so(self):
        self.driver.get(self.server.url + 'package/index.html')
        self.wait_for(lambda d: d.execute_script('return !!(window.lumira && lumira.ready && lumira.scorm && lumira.scorm.variant())'))
        self.assertEqual(self.el_text('teaching_problem'), 'Keine Lernplattform gefunden: Das Ergebnis wird nicht gespeichert.')
        self.answer(['1', '2', '3', '4'])
        self.assertTrue(self.el_text('teaching_score'))


if __name__ == '__main__':
    WEB, CLI, NPM = (os.path.abspath(p) for p in sys.argv[1:4])
    del sys.argv[1:4]
    if not os.path.exists(scorm_again()) or not os.path.exists(scorm_again('scorm2004')):
        # The test command installs it; a missing one there is a failure, not a skip.
        print(('failed: ' if os.environ.get('CI') == 'true' else 'skipped: ') + 'scorm-again is not installed in ' + NPM)
        sys.exit(1 if os.environ.get('CI') == 'true' else 77)
    unittest.main()
