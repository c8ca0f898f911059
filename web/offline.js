// Offline use: over http(s) the service worker (sw.js beside the page) keeps the page's files,
// so that the page opens again without the network, and the manifest lets the browser offer to
// install it. Opened from a file the page needs neither: none is registered, and the manifest
// is not linked there, since the browser refuses to read it from a file and reports that.
(function () {
  'use strict';
  if (!/^https?:$/.test(location.protocol)) return;
  const link = document.createElement('link');
  link.rel = 'manifest';
  link.href = 'manifest.webmanifest';
  document.head.appendChild(link);
  if (!('serviceWorker' in navigator)) return;
  // Once the page has loaded and its core has started: the worker then finds the module in the
  // HTTP cache rather than downloading it beside the page's own, still running, download.
  let loaded = document.readyState === 'complete', started = false;
  const register = function () {
    // Without a worker (a server that refuses it) the page works as from a file.
    if (loaded && started) navigator.serviceWorker.register('sw.js').catch(function () {});
  };
  window.addEventListener('load', function () { loaded = true; register(); });
  const start = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = function () {
    if (start) start();
    started = true;
    register();
  };
})();
