// The start page: the launcher's options, loading "Data" and "Music" with a
// progress bar, decoding the music, and starting the program.
'use strict';
var query = new URLSearchParams(location.search);
var form = document.getElementById('launcher');
var loaded = {};
var program = {ready: false};
window.karvelState = 'loading';

function option(name) { return query.has(name) ? query.get(name) : null; }
if (option('pos') !== null) form.pos.value = option('pos');
if (option('res') !== null) form.res.value = option('res');
if (query.has('nosound')) form.sound.checked = false;
if (query.has('stat')) form.stat.checked = true;

function showProgress(done, total, text) {
  document.getElementById('progress-bar').style.width = (total > 0 ? 100 * done / total : 0) + '%';
  document.getElementById('progress-text').textContent = text;
}

// Fetches the files with one progress bar over both.
function fetchFiles(names) {
  var done = {}, total = {};
  function update() {
    var d = 0, t = 0;
    names.forEach(function(n) { d += done[n] || 0; t += total[n] || 0; });
    showProgress(d, t, 'Loading ' + (d / 1048576).toFixed(1) + ' of ' + (t / 1048576).toFixed(1) + ' MB');
  }
  return Promise.all(names.map(function(name) {
    return fetch(name).then(function(response) {
      if (!response.ok) throw new Error(name + ': ' + response.status + ' ' + response.statusText);
      total[name] = +response.headers.get('Content-Length') || 0;
      var reader = response.body.getReader(), parts = [], size = 0;
      function next() {
        return reader.read().then(function(step) {
          if (step.done) {
            var bytes = new Uint8Array(size), at = 0;
            parts.forEach(function(p) { bytes.set(p, at); at += p.length; });
            loaded[name] = bytes;
            return;
          }
          parts.push(step.value);
          size += step.value.length;
          done[name] = size;
          update();
          return next();
        });
      }
      return next();
    });
  }));
}

var files = fetchFiles(['Data', 'Music']).then(function() {
  showProgress(1, 1, 'Ready');
}, function(error) { fail('Cannot load the demo\'s files: ' + error.message); });

function fail(text) {
  window.karvelState = 'error';
  var box = document.getElementById('message');
  box.hidden = false;
  box.textContent = text;
  console.error(text);
}

var Module = {
  canvas: document.getElementById('canvas'),
  print: function(text) { console.log(text); },
  printErr: function(text) { console.log(text); },
  onRuntimeInitialized: function() { program.ready = true; if (program.waiting) program.waiting(); },
  karvelLoadingLine: function(text, y, lit) {
    var pre = document.getElementById('loading');
    var lines = pre.textContent.split('\n');
    var row = Math.floor(y / 16);
    while (lines.length <= row) lines.push('');
    lines[row] = lit ? text : (lines[row] === text ? '' : lines[row]);
    pre.textContent = lines.join('\n');
  },
  karvelMessage: function(title, text) {
    if (title === 'Error') fail(text);
    else console.log(title + ': ' + text);
  },
  karvelEnded: function() {
    window.karvelState = 'ended';
    document.getElementById('loading').textContent = '';
  },
  karvelMusic: null,
  // With ?bench the page keeps the time of every frame shown.
  karvelFrameTimes: query.has('bench') ? [] : null,
};

function programReady() {
  return new Promise(function(resolve) { if (program.ready) resolve(); else program.waiting = resolve; });
}

function decodeMusic(context) {
  var bytes = loaded['Music'];
  return context.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length));
}

// The program's command line from the form (or the recorded-run options).
function commandLine() {
  if (option('stills') !== null) {
    var run = ['--stills', option('stills'), '--out', '/stills'];
    if (option('from') !== null) run.push('--from', option('from'));
    return run;
  }
  var words = ['window', 'res' + form.res.value + 'x32'];
  var pos = parseFloat(form.pos.value);
  if (pos > 0) words.push('pos' + pos);
  if (!form.sound.checked) words.push('nosound');
  if (form.stat.checked) words.push('stat');
  return words;
}

function readStills() {
  var stills = [];
  for (var i = 0; ; ++i) {
    var name = '/stills/still-' + String(i).padStart(2, '0') + '.tga';
    if (!FS.analyzePath(name).exists) break;
    var bytes = FS.readFile(name), text = '';
    for (var j = 0; j < bytes.length; j += 32768) text += String.fromCharCode.apply(null, bytes.subarray(j, j + 32768));
    stills.push(btoa(text));
  }
  return stills;
}

function start() {
  form.start.disabled = true;
  var sound = form.sound.checked && option('stills') === null;
  // The click allows sound: the context is made right here.
  var context = sound ? new (window.AudioContext || window.webkitAudioContext)() : null;
  files.then(programReady).then(function() {
    if (!context) return;
    showProgress(1, 1, 'Decoding the music...');
    return decodeMusic(context).then(function(buffer) {
      Module.karvelMusic = {context: context, buffer: buffer, source: null, clock: false, from: 0, startedAt: 0};
    });
  }).then(function() {
    if (window.karvelState === 'error') return;
    FS.writeFile('/Data', loaded['Data']);
    FS.writeFile('/Music', loaded['Music']);
    loaded = {};
    form.hidden = true;
    document.getElementById('canvas').focus();
    window.karvelState = 'running';
    var args = commandLine();
    console.log('plx_karvel ' + args.join(' '));
    try {
      Module.callMain(args);
    } catch (e) {
      if (e !== 'unwind' && !(e && e.name === 'ExitStatus' && e.status === 0)) {
        if (window.karvelState !== 'error') fail('The demo stopped: ' + e);
        return;
      }
    }
    if (option('stills') !== null) {
      window.karvelStills = readStills();
      window.karvelState = 'ended';
    }
  }).catch(function(error) { fail(String(error)); });
}

form.addEventListener('submit', function(event) { event.preventDefault(); start(); });
if (query.has('autostart') || option('stills') !== null) start();
