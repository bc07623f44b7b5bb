// The page around the program: the address's parameters become its command line
// (?epoch=SECONDS fixes the clock and so the deal, ?scale=N the whole scale), the end of
// the program shows a way to start again, and the service worker keeps the page offline.
'use strict';
(function() {
  var params = new URLSearchParams(location.search);
  var args = [];
  if (params.has('epoch')) args.push('--epoch', params.get('epoch'));
  if (params.has('scale')) args.push('--scale', params.get('scale'));

  window.Module = {
    arguments: args,
    kavroEnded: function() {
      document.getElementById('desk').hidden = true;
      document.getElementById('help').hidden = true;
      document.getElementById('ended').hidden = false;
      document.documentElement.dataset.ended = "";
      document.getElementById('again').focus();
    },
    printErr: function(text) { console.warn(text); }
  };
  document.getElementById('again').addEventListener('click', function() { location.reload(); });

  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch(function(e) { console.warn('no offline copy:', e); });
  }
})();
