// Offline use: over http(s) the service worker (sw.js beside the page) keeps the page's files,
// so that the page opens again without the network and the browser offers to install it.
// Opened from a file the page needs none, and none is registered.
(function () {
  'use strict';
  if (!('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) return;
  window.addEventListener('load', function () {
    // Without a worker (a server that refuses it) the page works as from a file.
    navigator.serviceWorker.register('sw.js').catch(function () {});
  });
})();
