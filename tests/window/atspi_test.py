"""The window as a screen reader reads it (AT-SPI): after the start and after a change of U1,
in German and in English, the picture is an image whose description and labels are the
picture in words, the results are said by a notification that starts to show (what Orca
speaks), and the spectrum window has its values and the power split in words.

Run inside a D-Bus session and an X server with a window manager:
  dbus-run-session -- xvfb-run -a python3 atspi_test.py path/to/lumira
Exits 77 (skipped) when at-spi2-core, the AT-SPI bindings, xdotool or openbox are missing."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

try:
    import gi
    gi.require_version('Atspi', '2.0')
    from gi.repository import Atspi, GLib
except (ImportError, ValueError):
    print('skipped: python3-pyatspi (gi, Atspi 2.0) is missing')
    sys.exit(77)
for tool in ('xdotool', 'openbox'):
    if not shutil.which(tool):
        print('skipped: ' + tool + ' is missing')
        sys.exit(77)
if not os.path.exists('/usr/share/dbus-1/services/org.a11y.Bus.service'):
    print('skipped: at-spi2-core (the accessibility bus) is missing')
    sys.exit(77)

LUMIRA = sys.argv[1]
CONTEXT = GLib.MainContext.default()

# What each language shows after the start and after U1 = 4 (as lumira-cli analyse prints them).
EXPECTED = {
    'de': {
        'picture': 'Bild: Kennlinie i ( u ), Zeitverläufe u ( t ) und i ( t ) und FOURIER-Analyse',
        'notice': 'Ergebnisse',
        'start': 'Kennwerte von i ( t ): Effektivwert 2.3183E-002 A, Gleichanteil 1.4021E-002 A, Klirrfaktor 46.12%.',
        'field': 'Amplitude U1',
        'changed': 'U1 = 4.0000E+000 V',
        'said': 'Effektivwert 1.5038E-002 A, Gleichanteil 9.6432E-003 A, Klirrfaktor 40.71%; Scheinleistung',
        'handle': 'Griff 3 von 5: u = 2.0000E+000 V, i = ',
        'moved': 'Griff 3 von 5: u = 2.0000E+000 V, i = 5.4864E-003 A. Effektivwert 1.4895E-002 A',
        'spectrum': 'Spektrum und Oberschwingungen von i ( t )',
        'powers': 'Leistungen nach DIN 40110-1: P0 = Uo · I0 = 1.9286E-002 W; P1 = 2.9811E-002 W;',
    },
    'en': {
        'picture': 'Picture: characteristic i ( u ), waveforms u ( t ) and i ( t ) and FOURIER analysis',
        'notice': 'Results',
        'start': 'Key values of i ( t ): RMS value 2.3183E-002 A, DC component 1.4021E-002 A, distortion factor 46.12%.',
        'field': 'Amplitude U1',
        'changed': 'U1 = 4.0000E+000 V',
        'said': 'RMS value 1.5038E-002 A, DC component 9.6432E-003 A, distortion factor 40.71%; apparent power',
        'handle': 'Handle 3 of 5: u = 2.0000E+000 V, i = ',
        'moved': 'Handle 3 of 5: u = 2.0000E+000 V, i = 5.4864E-003 A. RMS value 1.4895E-002 A',
        'spectrum': 'Spectrum and harmonics of i ( t )',
        'powers': 'Powers after DIN 40110-1: P0 = Uo · I0 = 1.9286E-002 W; P1 = 2.9811E-002 W;',
    },
}

failures = []


def check(ok, what):
    print(('ok:     ' if ok else 'FAILED: ') + what)
    if not ok:
        failures.append(what)


def pump(seconds):
    end = time.time() + seconds
    while time.time() < end:
        while CONTEXT.pending():
            CONTEXT.iteration(False)
        time.sleep(0.02)


def wait_for(condition, seconds=15):
    end = time.time() + seconds
    while time.time() < end:
        pump(0.05)
        value = condition()
        if value:
            return value
    return condition()


def children(node):
    return [node.get_child_at_index(i) for i in range(node.get_child_count())]


def child(node, role, name=None):
    for c in children(node):
        if c.get_role_name() == role and (name is None or c.get_name() == name):
            return c
    return None


def application():
    for a in children(Atspi.get_desktop(0)):
        if a.get_name() == 'lumira' and a.get_child_count() > 0:
            return a
    return None


shown = []  # (role, name) of each object that started to show


def on_showing(event):
    if event.detail1:
        shown.append((event.source.get_role_name(), event.source.get_name()))


listener = Atspi.EventListener.new(on_showing)
listener.register('object:state-changed:showing')  # also starts the accessibility bus


def run(language):
    e = EXPECTED[language]
    home = tempfile.mkdtemp()
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1', HOME=home, XDG_CONFIG_HOME=home)
    program = subprocess.Popen([LUMIRA, '--lang', language], env=env, stderr=subprocess.DEVNULL)
    try:
        app = wait_for(application)
        check(app is not None, language + ': the program is on the accessibility bus')
        if app is None:
            return
        frame = wait_for(lambda: child(app, 'frame'))
        picture = wait_for(lambda: child(frame, 'image'))
        check(picture is not None and picture.get_name() == e['picture'], language + ': the picture is an image named for it')
        if picture is None:
            return
        labels = [c.get_name() for c in children(picture)]
        check(len(labels) == 7 and labels[3] == e['start'], language + ': seven parts in words, the values as the panel shows them')
        check(picture.get_description() == '\n'.join(labels), language + ': the description is the parts, a line each')
        check(child(frame, 'notification', e['notice']) is not None, language + ': a notification that has said nothing yet')

        # U1 = 4, typed and left with Tab as a keyboard user does.
        subprocess.run(['xdotool', 'search', '--sync', '--pid', str(program.pid), 'windowactivate', '--sync'],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=20)
        field = child(frame, 'text', e['field'])
        field.get_component_iface().grab_focus()
        wait_for(lambda: field.get_state_set().contains(Atspi.StateType.FOCUSED))
        shown.clear()
        subprocess.run(['xdotool', 'key', 'ctrl+a'], timeout=20)
        subprocess.run(['xdotool', 'type', '4'], timeout=20)
        subprocess.run(['xdotool', 'key', 'Tab'], timeout=20)
        said = wait_for(lambda: [name for role, name in shown if role == 'notification'])
        pump(1.0)  # nothing more comes after the quiet
        said = [name for role, name in shown if role == 'notification']
        check(len(said) == 1 and said[0].startswith(e['said']), language + ': the results are said once: ' + repr(said))
        check(e['changed'] in picture.get_description(), language + ': the description follows the change')

        # F9: the handles take the focus, named for the middle one; ↑ moves it, and the
        # notification says its voltage, its new current and the results.
        shown.clear()
        subprocess.run(['xdotool', 'key', 'F9'], timeout=20)
        handles = wait_for(lambda: next((c for c in children(frame) if c.get_name().startswith(e['handle'])), None))
        check(handles is not None and handles.get_state_set().contains(Atspi.StateType.FOCUSED),
              language + ': F9 focuses the handles, named for the middle one')
        subprocess.run(['xdotool', 'key', 'Up'], timeout=20)
        said = wait_for(lambda: [name for role, name in shown if role == 'notification'])
        check(bool(said) and said[-1].startswith(e['moved']), language + ': a handle\'s step is said: ' + repr(said))
        subprocess.run(['xdotool', 'key', 'F9'], timeout=20)

        subprocess.run(['xdotool', 'key', 'F2'], timeout=20)
        spectrum = wait_for(lambda: child(app, 'frame', e['spectrum']))
        image = spectrum and wait_for(lambda: child(spectrum, 'image', e['spectrum']))
        check(bool(image) and e['powers'] in image.get_description(), language + ': the spectrum window in words, the power split')
    finally:
        program.terminate()
        program.wait(10)


window_manager = subprocess.Popen(['openbox'], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
try:
    time.sleep(0.5)
    for language in ('de', 'en'):
        run(language)
finally:
    window_manager.terminate()
sys.exit(1 if failures else 0)
