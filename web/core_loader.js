// The page's WebAssembly core, loaded before anything else runs (a --pre-js): over http(s)
// lumira.wasm beside the script, compiled as it streams in, so that a strict
// Content-Security-Policy needs no more than script-src 'self' 'wasm-unsafe-eval'. From the
// disk the browser fetches no file, so there the same module comes gzipped, as text in a script
// of its own, lumira-wasm.js (written by the build from lumira.wasm). Where the browser refuses to
// compile it (a policy without 'wasm-unsafe-eval'), the page shows one message in its language
// (Module.lumiraCoreRefused, written by the build for every language) instead of a blank page.
(function () {
  'use strict';

  const script = document.currentScript;
  const beside = (name) => new URL(name, script ? script.src : location.href).href;

  // From the disk: the base64 text of lumira-wasm.js, decoded and gunzipped.
  function fromScript() {
    return new Promise((resolve, reject) => {
      const s = document.createElement('script');
      s.src = beside('lumira-wasm.js');
      s.onload = () => {
        const text = window.lumiraWasm;
        delete window.lumiraWasm;
        s.remove();
        if (typeof text !== 'string') {
          reject(new Error('lumira-wasm.js holds no module'));
          return;
        }
        const raw = atob(text);
        const bytes = new Uint8Array(raw.length);
        for (let i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
        const unpacked = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
        resolve(new Response(unpacked).arrayBuffer());
      };
      s.onerror = () => reject(new Error('lumira-wasm.js not loaded'));
      document.head.appendChild(s);
    });
  }

  // Over http(s): streamed; a server that does not name the type application/wasm gets the
  // bytes compiled whole. A refusal to compile is final: a second try would only be refused again.
  function fetched(imports) {
    const url = beside('lumira.wasm');
    const whole = () => fetch(url, { credentials: 'same-origin' }).then((r) => {
      if (!r.ok) throw new Error(url + ': ' + r.status);
      return r.arrayBuffer();
    }).then((bytes) => WebAssembly.instantiate(bytes, imports));
    if (typeof WebAssembly.instantiateStreaming !== 'function') return whole();
    return WebAssembly.instantiateStreaming(fetch(url, { credentials: 'same-origin' }), imports).catch((e) => {
      if (e instanceof WebAssembly.CompileError || e instanceof WebAssembly.LinkError) throw e;
      return whole();
    });
  }

  // The page's language as language.js would choose it, without the core: the link's lang=,
  // else the choice remembered in this browser, else the browser's preferred languages, else
  // German (the first one).
  function language(codes) {
    const known = (code) => (codes.includes(code) ? code : '');
    for (const pair of location.hash.replace(/^#/, '').split('&')) {
      if (!pair.startsWith('lang=')) continue;
      try {
        const code = known(decodeURIComponent(pair.slice(5)));
        if (code) return code;
      } catch (e) { /* a bad escape: no choice */ }
    }
    try {
      const stored = known(localStorage.getItem('lumira.language') || '');
      if (stored) return stored;
    } catch (e) { /* storage refused */ }
    const preferred = navigator.languages && navigator.languages.length ? Array.from(navigator.languages)
      : [navigator.language || ''];
    for (const p of preferred) {
      if (p.length > 2 && !'_-.@'.includes(p[2])) continue;
      const code = known(p.slice(0, 2).toLowerCase());
      if (code) return code;
    }
    return codes[0];
  }

  function showRefused() {
    const texts = Module.lumiraCoreRefused || {};
    const code = language(Object.keys(texts));
    const p = document.createElement('p');
    p.id = 'core_refused';
    p.setAttribute('role', 'alert');
    p.lang = code;
    p.textContent = texts[code] || '';
    document.documentElement.lang = code;
    document.body.appendChild(p);
    document.body.classList.add('core_refused');
  }

  Module.instantiateWasm = (imports, receive) => {
    const compiled = location.protocol === 'file:'
      ? fromScript().then((bytes) => WebAssembly.instantiate(bytes, imports))
      : fetched(imports);
    compiled.then((r) => receive(r.instance, r.module), showRefused);
    return {};  // the exports come through receive
  };
})();
