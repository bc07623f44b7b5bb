// The page around the program: the address's parameters become its command line
// (?epoch=SECONDS fixes the clock and so the deal, ?scale=N the whole scale), the end of
// the program shows a way to start again, and the service worker keeps the page offline.
'use strict';
(function() {
  var params = new URLSearchParams(location.search);
  var args = [];
  if (params.has('epoch')) args.push('--epoch', params.get('epoch'));
  if (params.has('scale')) args.push('--scale', params.get('scale'));

  // The code the page's head began to compile; a server that does not call it
  // application/wasm has it compiled from its bytes instead.
  var code = window.kavroCode.catch(function() {
    return fetch('kavro.wasm', {credentials: 'same-origin'}).then(function(response) {
      if (!response.ok) throw new Error('kavro.wasm: ' + response.status);
      return response.arrayBuffer();
    }).then(function(bytes) { return WebAssembly.compile(bytes); });
  });

  window.Module = {
    arguments: args,
    instantiateWasm: function(imports, receive) {
      code.then(function(module) {
        return WebAssembly.instantiate(module, imports).then(function(instance) { receive(instance, module); });
      }).catch(function(e) {
        console.error('The game cannot start:', e);
      });
      return {};
    },
    kavroEnded: function() {
      document.getElementById('desk').hidden = true;
      document.getElementById('help').hidden = true;
      document.getElementById('ended').hidden = false;
      document.documentElement.dataset.ended = "";
      if (window.kavroMirror) window.kavroMirror.ended();
      document.getElementById('again').focus();
    },
    // The accessible mirror (a11y.js), fetched once the program has shown its first frame
    // and told the page what it shows: the first frame waits for none of it.
    kavroLoadMirror: function() {
      var script = document.createElement('script');
      script.src = 'a11y.js';
      document.body.appendChild(script);
    },
    printErr: function(text) { console.warn(text); }
  };
  document.getElementById('again').addEventListener('click', function() { location.reload(); });
  // The help folded behind "?" on a phone: a tap opens it, and another (anywhere) closes it.
  var toggle = document.getElementById('help-toggle');
  toggle.addEventListener('click', function(e) {
    e.stopPropagation();
    var open = document.body.classList.toggle('help-open');
    toggle.setAttribute('aria-expanded', open ? 'true' : 'false');
  });
  document.addEventListener('pointerdown', function(e) {
    if (e.target === toggle || !document.body.classList.contains('help-open')) return;
    document.body.classList.remove('help-open');
    toggle.setAttribute('aria-expanded', 'false');
  }, true);

  // Once the page has loaded: the worker's registration and its first copy of every file
  // would otherwise compete with the page's own start.
  if ('serviceWorker' in navigator) {
    window.addEventListener('load', function() {
      navigator.serviceWorker.register('sw.js').catch(function(e) { console.warn('no offline copy:', e); });
    });
  }
})();
