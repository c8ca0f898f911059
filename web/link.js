// The page's state in its address (#u0=2&u1=5&…): read at start and on a hashchange, written
// with history.replaceState after every change (at most one call in 250 ms), copied by "Link
// kopieren". The reading, the checks, the box and the fragment's text are the core's (link.cpp).
(function () {
  'use strict';

  const lumira = window.lumira;
  const shell = lumira.shell;

  // Options of the address, not of the state: embed=1 (the page inside another one) and lang.
  lumira.embedded = false;
  lumira.lang = '';

  let limit = 4096;
  let applying = 0;            // > 0: the page itself shows a link's state; nothing to write
  let waiting = false;         // a hashchange waits for the construction or a box
  let afterConstruction = false;

  const fragment = () => Module.ccall('lumira_link_fragment', 'string', [], []);

  // The address's fragment through the core's reader: its bytes, at most the limit and one
  // more beside the '#', so that a longer one is refused without being copied whole.
  function read() {
    const bytes = new TextEncoder().encode(location.hash).subarray(0, limit + 2);
    const at = Module._lumira_buffer(bytes.length);
    HEAPU8.set(bytes, at);
    const options = JSON.parse(Module.ccall('lumira_link_read', 'string', ['number', 'number'], [at, bytes.length]));
    lumira.embedded = options.embed;
    lumira.lang = options.lang;
  }

  // A refused link leaves the state shown (the defaults at start) and the address cleaned to
  // it, so that a reload does not bring its box again.
  function apply() {
    let taken = true;
    applying++;
    try { taken = Module._lumira_link_apply() !== 0; } finally { applying--; }
    if (!taken) write();
  }

  // The address follows the state without a new history entry (and so without a hashchange),
  // but for a step (an example, a scenario, the teaching mode): the address before it stays
  // behind as an entry of its own, which Back returns to. Each entry keeps whether the teaching
  // mode was on, which the address does not hold.
  // The browser ignores a burst of history calls (held ↑ in a field makes hundreds), so changes
  // are written at most once in a while: at once after a quiet spell, else the latest state
  // when the spell is over, and at once when the page is hidden or left.
  const writeSpacing = 250;  // ms between two history calls
  let stepping = 0;
  let stepped = false;
  let lastWrite = -Infinity;
  let owed = 0;              // the timer of a write that waits for its spell
  const teachingOn = () => Module._lumira_teaching_on() === 1;
  function writeNow() {
    clearTimeout(owed);
    owed = 0;
    const f = fragment();
    const entry = { teaching: teachingOn() };
    const same = location.hash === f && !!(history.state && history.state.teaching) === entry.teaching;
    try {
      if (stepping && !stepped) {
        if (same) return;
        stepped = true;
        history.pushState(entry, '', f);
      } else if (!same) {
        history.replaceState(entry, '', f);
      } else {
        return;
      }
      lastWrite = performance.now();
      if (kept) forgetOwed();
    } catch (e) { /* an address the browser keeps fixed */ }
  }
  function write() {
    if (owed) return;  // the waiting write takes the state as it is then
    const wait = lastWrite + writeSpacing - performance.now();
    if (stepping || wait <= 0) writeNow();
    else owed = setTimeout(writeNow, wait);
  }
  // An owed write is made at once when the page goes out of sight or away, where timers may
  // not run. A reload has taken its address before the page hears of it: for the next page
  // in this tab the owed state is kept beside the address it replaces (restoreOwed), until
  // the next write makes it old.
  const owedKey = 'lumira.owedAddress';
  let kept = false;
  function writeOwed() {
    if (!owed) return;
    const stale = location.href;
    writeNow();
    try {
      sessionStorage.setItem(owedKey, JSON.stringify({ stale, address: location.href, teaching: teachingOn() }));
      kept = true;
    } catch (e) { /* storage refused: only the owed write itself */ }
  }
  function forgetOwed() {
    kept = false;
    try { sessionStorage.removeItem(owedKey); } catch (e) { /* refused */ }
  }
  document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') writeOwed(); });
  window.addEventListener('pagehide', writeOwed);
  // At start, before the address is read: the state a page left owed, when this page opened
  // at the address that it replaced (not at another one typed or followed meanwhile).
  function restoreOwed() {
    let left = null;
    try { left = JSON.parse(sessionStorage.getItem(owedKey)); } catch (e) { /* refused or unreadable */ }
    forgetOwed();
    if (!left || left.stale !== location.href || typeof left.address !== 'string') return;
    try { history.replaceState({ teaching: !!left.teaching }, '', left.address); } catch (e) { /* fixed */ }
  }

  // Runs f as one step of the history; returns what f returns.
  function step(f) {
    if (!stepping) {
      // The entry left behind holds the state as it is now.
      clearTimeout(owed);
      owed = 0;
      try {
        history.replaceState({ teaching: teachingOn() }, '', fragment());
        lastWrite = performance.now();
      } catch (e) { /* fixed */ }
      stepped = false;
    }
    stepping++;
    try { return f(); } finally { stepping--; }
  }

  // Back or Forward: the values come with the hashchange; the teaching mode is set here.
  window.addEventListener('popstate', (e) => {
    if (!lumira.ready || !lumira.teaching) return;
    const want = !!(e.state && e.state.teaching);
    const apply = () => { if (want !== teachingOn()) lumira.teaching.toggle(); };
    if (lumira.constructing || shell.boxOpen()) shell.whenNoBox(apply);
    else apply();
  });

  shell.pictureChanged.push(() => {
    if (lumira.ready && !applying) write();
  });

  // A link edited or followed while the page is open: shown after the construction and boxes.
  function showHash() {
    if (lumira.constructing) {
      afterConstruction = true;
      return;
    }
    if (shell.boxOpen()) {
      shell.whenNoBox(showHash);
      return;
    }
    waiting = false;
    read();
    if (lumira.lang) lumira.language.use(lumira.lang);  // for this run, not remembered
    apply();
  }
  window.addEventListener('hashchange', () => {
    // The address is the user's link now; a write owed for the state before it must not
    // replace it before it is read.
    clearTimeout(owed);
    owed = 0;
    if (!lumira.ready || waiting) return;
    waiting = true;
    showHash();
  });
  shell.constructionEnded.push(() => {
    if (!afterConstruction) return;
    afterConstruction = false;
    showHash();
  });

  // lang= in the address follows the language shown (the core's fragment).
  shell.languageChanged.push(() => write());

  const address = () => location.href.split('#')[0] + fragment();
  async function copyLink() {
    if (await lumira.menu.copyText(address())) lumira.menu.notify(lumira.menu.texts().link_copied);
    else lumira.menu.copyFailed();
  }
  lumira.menu.actions.copy_link = { run: copyLink };
  // The device's share sheet, where the browser has one; closing it unshared is no fault.
  async function shareLink() {
    try {
      await navigator.share({ title: document.title, url: address() });
    } catch (e) {
      if (e && e.name !== 'AbortError') copyLink();
    }
  }
  lumira.menu.actions.share_link = { run: shareLink, available: () => typeof navigator.share === 'function' };

  const started = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = () => {
    limit = Module._lumira_link_size_limit();
    restoreOwed();
    // The options are known before the first picture, and the page's start shows the state
    // read here as that picture.
    if (location.hash.length > 1) read();
    started();
    if (Module._lumira_link_refused()) write();
  };

  lumira.link = { fragment, read, apply, step };
})();
