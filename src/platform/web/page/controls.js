// The player on the page: the keys on the start page, and over the running
// demo a thin control bar that shows while the mouse moves (play and pause,
// a seek bar with the sections marked and the time, sound on or off, full
// screen), talking to the program through its page functions.
'use strict';
(function() {
  var KEYS = [['Space', 'pause and play on'], ['Left, Right', '10 seconds back, on'],
              ['Page Up, Page Down', 'the previous, the next section'], ['Home', 'from the start again'],
              ['F, double-click', 'full screen or window'], ['H, F1', 'these keys in a corner'],
              ['Return', 'screenshot'], ['Escape', 'quit']];
  var stage = document.getElementById('stage');
  var canvas = document.getElementById('canvas');

  var list = document.createElement('dl');
  list.id = 'keys';
  KEYS.forEach(function(k) {
    var key = document.createElement('dt'), what = document.createElement('dd');
    key.textContent = k[0];
    what.textContent = k[1];
    list.append(key, what);
  });
  document.getElementById('start').before(list);

  var bar = document.createElement('div');
  bar.id = 'controls';
  bar.hidden = true;
  bar.innerHTML = '<button id="play" title="Pause (Space)">&#10074;&#10074;</button>' +
    '<div id="seek" title="Seek"><div id="seek-done"></div></div>' +
    '<span id="time">0:00 / 0:00</span>' +
    '<button id="sound" title="Sound off">&#128266;</button>' +
    '<button id="full" title="Full screen (F)">&#x26F6;</button>';
  stage.append(bar);
  var seek = bar.querySelector('#seek');
  var state = {seconds: 0, paused: false, starts: null};

  function clock(s) {
    s = Math.max(0, Math.floor(s));
    return Math.floor(s / 60) + ':' + String(s % 60).padStart(2, '0');
  }

  function markSections(starts) {
    var end = starts[starts.length - 1];
    starts.slice(1, -1).forEach(function(t) {
      var mark = document.createElement('div');
      mark.className = 'mark';
      mark.style.left = (100 * t / end) + '%';
      seek.append(mark);
    });
  }

  Module.karvelPlayback = function(seconds, paused, starts) {
    if (!state.starts) markSections(starts);
    state.seconds = seconds;
    state.paused = paused;
    state.starts = starts;
    var end = starts[starts.length - 1];
    document.getElementById('seek-done').style.width = (100 * Math.min(seconds / end, 1)) + '%';
    document.getElementById('time').textContent = clock(seconds) + ' / ' + clock(end);
    var play = document.getElementById('play');
    play.innerHTML = paused ? '&#9654;' : '&#10074;&#10074;';
    play.title = paused ? 'Play (Space)' : 'Pause (Space)';
  };
  window.karvelPlayer = state;

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else stage.requestFullscreen().catch(function(e) { console.log('full screen refused: ' + e.message); });
  }
  Module.karvelToggleFullscreen = toggleFullscreen;

  var hideTimer = null;
  function showBar() {
    if (window.karvelState !== 'running') return;
    bar.hidden = false;
    clearTimeout(hideTimer);
    hideTimer = setTimeout(function() { if (!bar.matches(':hover')) bar.hidden = true; }, 2500);
  }
  stage.addEventListener('mousemove', showBar);
  canvas.addEventListener('dblclick', toggleFullscreen);
  document.getElementById('play').addEventListener('click', function() { Module._karvel_page_key(32); });
  document.getElementById('full').addEventListener('click', toggleFullscreen);
  seek.addEventListener('click', function(event) {
    if (!state.starts) return;
    var box = seek.getBoundingClientRect();
    var at = (event.clientX - box.left) / box.width * state.starts[state.starts.length - 1];
    Module._karvel_page_seek(Math.max(0, at));
  });
  document.getElementById('sound').addEventListener('click', function() {
    var music = Module.karvelMusic;
    if (!music) return;
    if (!music.gain) {
      music.gain = music.context.createGain();
      music.gain.connect(music.context.destination);
      if (music.source) { music.source.disconnect(); music.source.connect(music.gain); }
    }
    var off = music.gain.gain.value > 0;
    music.gain.gain.value = off ? 0 : 1;
    this.innerHTML = off ? '&#128263;' : '&#128266;';
    this.title = off ? 'Sound on' : 'Sound off';
  });
  // The bar's buttons keep no focus: the keys go on to the demo.
  bar.addEventListener('mouseup', function() { canvas.focus(); });
})();
