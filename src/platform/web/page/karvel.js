// The start page: the launcher's options, loading "Data" and "Music" with a
// progress bar, decoding the music, starting the program, and everything a
// visitor is told on the way: what cannot be played and why, in their words.
'use strict';
var query = new URLSearchParams(location.search);
var form = document.getElementById('launcher');
var loaded = {};
var missing = {};
var program = {ready: false};
window.karvelState = 'loading';

var SERVE_TEXT = 'This page must be served by a web server: a browser does not let a page opened as a file ' +
    'load the demo\'s files (Data, Music and the program).\n\nIn the folder that holds index.html, run\n' +
    '    python3 -m http.server 8000\nand open http://localhost:8000/ (scripts/web.sh serve builds the folder ' +
    'and does both).';
var WEBGL_TEXT = 'This page needs WebGL, which this browser does not offer here (it may be switched off, or ' +
    'the graphics driver may be blocked).\n\nCurrent Chrome, Edge, Firefox and Safari all have it: turn on ' +
    'hardware acceleration (graphics acceleration) in the browser\'s settings, or open the page in one of them.';
var DATA_HINT = 'Put Data and Music, as the data kit makes them (karvel-data build DIR), beside index.html on ' +
    'the server.';

function option(name) { return query.has(name) ? query.get(name) : null; }

// What the address asks for that cannot be played, one line each; the form
// keeps its defaults for those.
function addressProblems() {
  var problems = [];
  var pos = option('pos');
  if (pos !== null) {
    var seconds = Number(pos);
    if (pos.trim() === '' || !isFinite(seconds) || seconds < 0)
      problems.push('The address asks for pos=' + pos + ', but the start second must be a number of at least 0, ' +
                    'like pos=60.');
    else form.pos.value = pos;
  }
  var res = option('res');
  if (res !== null) {
    var size = /^(\d+)x(\d+)$/.exec(res);
    var width = size ? +size[1] : 0, height = size ? +size[2] : 0;
    if (!size)
      problems.push('The address asks for res=' + res + ', which is no size: give width and height like ' +
                    'res=800x600.');
    else if (width < 8 || width > 16384 || height < 8 || height > 16384)
      problems.push('The address asks for res=' + res + ', a ' + width + 'x' + height + ' picture; width and ' +
                    'height must lie from 8 to 16384 pixels, like res=800x600.');
    else {
      if (!Array.from(form.res.options).some(function(o) { return o.text === res; }))
        form.res.add(new Option(res));
      form.res.value = res;
    }
  }
  return problems;
}

function hasWebGL() {
  var canvas = document.createElement('canvas');
  try {
    return !!(canvas.getContext('webgl2') || canvas.getContext('webgl'));
  } catch (e) {
    return false;
  }
}

function showProgress(done, total, text) {
  document.getElementById('progress-bar').style.width = (total > 0 ? 100 * done / total : 0) + '%';
  document.getElementById('progress-text').textContent = text;
}

// The text (and, when given, one button that does something about it) in
// the page's message box.
function say(text, action, kind) {
  var box = document.getElementById('message');
  box.hidden = false;
  box.className = kind || 'error';
  document.getElementById('message-text').textContent = text;
  var button = document.getElementById('message-action');
  button.hidden = !action;
  if (action) {
    button.textContent = action.label;
    button.onclick = function() { box.hidden = true; action.run(); };
  }
}

function fail(text, action) {
  window.karvelState = 'error';
  say(text, action);
  console.log('Error: ' + text);
}

// The file's bytes; a missing file is noted in missing[name] as the
// server's answer ("404 File not found") or the reason it never answered.
function fetchFile(name, done, total, update) {
  return fetch(name).then(function(response) {
    if (!response.ok) {
      missing[name] = response.status + ' ' + response.statusText;
      return;
    }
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
  }, function() { missing[name] = 'the server did not answer'; });
}

// Fetches the files with one progress bar over both.
function fetchFiles(names) {
  var done = {}, total = {};
  function update() {
    var d = 0, t = 0;
    names.forEach(function(n) { d += done[n] || 0; t += total[n] || 0; });
    showProgress(d, t, 'Loading ' + (d / 1048576).toFixed(1) + ' of ' + (t / 1048576).toFixed(1) + ' MB');
  }
  return Promise.all(names.map(function(name) { return fetchFile(name, done, total, update); }));
}

function missingText(name, what) {
  return 'The ' + what + ' (the file ' + name + ') is missing on the server (' + missing[name] + ').';
}

var files = null;

function loadFiles() {
  files = fetchFiles(['Data', 'Music']).then(function() {
    if (missing['Data']) {
      showProgress(0, 1, 'The demo\'s data is missing');
      form.start.disabled = true;
      fail(missingText('Data', 'demo\'s data') + ' Without it nothing can be shown.\n\n' + DATA_HINT);
      return false;
    }
    showProgress(1, 1, missing['Music'] ? 'Ready, without the music' : 'Ready');
    return true;
  });
}

// ---- The sound: decoded before the start; while it plays, the demo's clock
// is the sound's clock. Where the browser blocks sound until a click, the
// demo plays silently on the page's clock until the visitor clicks; the
// sound then comes in at the second the picture has reached.
var music = null;

function musicSecond() {
  if (music.playing) return music.context.currentTime - music.startedAt + music.from;
  return music.from + (performance.now() - music.pageStart) / 1000;
}

function startSource(from) {
  if (music.source) music.source.stop();
  var source = music.context.createBufferSource();
  source.buffer = music.buffer;
  source.connect(music.gain || music.context.destination);
  source.start(0, from);
  music.source = source;
  music.from = from;
  music.startedAt = music.context.currentTime;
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
    if (title !== 'Error') console.log(title + ': ' + text);
    else if (text === 'CreateOpenGLWindow() failed') fail(WEBGL_TEXT);
    else fail(text);
  },
  karvelEnded: function(end, start) { backToStart(end, start); },
  karvelMusic: null,
  // Milliseconds on one clock from the start to the end, whichever drives it.
  karvelNow: function() {
    if (!music || !music.source) return performance.now();
    return music.base + musicSecond() * 1000;
  },
  karvelMusicPlay: function(from) {
    music.from = from;
    music.pageStart = performance.now();
    music.base = music.pageStart - from * 1000;
    music.playing = music.context.state === 'running';
    startSource(from);
    if (!music.playing) showSoundOff();
  },
  // Seconds into the soundtrack of what plays now, -1 when nothing does.
  karvelMusicPosition: function() {
    if (!music || !music.source) return -1;
    return musicSecond();
  },
  karvelMusicStop: function() {
    if (music && music.source) music.source.stop();
    if (music) music.source = null;
    document.getElementById('sound-off').hidden = true;
  },
  // With ?bench the page keeps the time of every frame shown.
  karvelFrameTimes: query.has('bench') ? [] : null,
};

function showSoundOff() {
  var note = document.getElementById('sound-off');
  note.hidden = false;
  document.addEventListener('click', turnSoundOn);
}

// The click lets the sound play: it joins the picture where it is.
function turnSoundOn() {
  document.removeEventListener('click', turnSoundOn);
  if (!music || !music.source) return;
  music.context.resume().then(function() {
    if (!music.source) return;
    var second = musicSecond();
    music.base = performance.now() - second * 1000;
    startSource(second);
    music.playing = true;
    document.getElementById('sound-off').hidden = true;
    console.log('Sound on at ' + second.toFixed(2) + ' s');
  });
}

// ---- Screenshots: Return makes the program write shotNNNN.tga into its
// own memory; the page turns each into a PNG and downloads it.
function tgaToPng(bytes, name) {
  var width = bytes[12] | bytes[13] << 8, height = bytes[14] | bytes[15] << 8;
  var canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  var context = canvas.getContext('2d');
  var picture = context.createImageData(width, height);
  for (var y = 0; y < height; ++y) {
    for (var x = 0; x < width; ++x) {
      var from = 18 + ((height - 1 - y) * width + x) * 3, to = (y * width + x) * 4;
      picture.data[to] = bytes[from + 2];
      picture.data[to + 1] = bytes[from + 1];
      picture.data[to + 2] = bytes[from];
      picture.data[to + 3] = 255;
    }
  }
  context.putImageData(picture, 0, 0);
  canvas.toBlob(function(blob) {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    console.log('Screenshot ' + name);
  }, 'image/png');
}

function downloadShots() {
  if (window.karvelState !== 'running') return;
  FS.readdir('/').filter(function(n) { return /^shot\d{4}\.tga$/.test(n); }).forEach(function(name) {
    var bytes = FS.readFile('/' + name);
    FS.unlink('/' + name);
    tgaToPng(bytes, name.replace('.tga', '.png'));
  });
}

// ---- Start and end.
function programReady() {
  return new Promise(function(resolve) { if (program.ready) resolve(); else program.waiting = resolve; });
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

function withoutSound() {
  form.sound.checked = false;
  start();
}

var PLAY_WITHOUT_SOUND = {label: 'Play without sound', run: withoutSound};

// The sound for the run, or null for none; a failure is said with the offer
// to play without sound, and the promise then gives false.
function prepareSound(context) {
  if (!context) return Promise.resolve(true);
  if (missing['Music']) {
    fail(missingText('Music', 'music') + ' The demo can play without sound.', PLAY_WITHOUT_SOUND);
    return Promise.resolve(false);
  }
  showProgress(1, 1, 'Decoding the music...');
  var bytes = loaded['Music'];
  return context.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length))
    .then(function(buffer) {
      music = {context: context, buffer: buffer, source: null, from: 0, base: 0, pageStart: 0, playing: false};
      Module.karvelMusic = music;
      return true;
    }, function() {
      fail('The music (the file Music) cannot be decoded by this browser: it is not an MP3 file that the ' +
           'browser can play. The demo can play without sound.', PLAY_WITHOUT_SOUND);
      showProgress(1, 1, 'Ready');
      return false;
    });
}

function runProgram() {
  FS.writeFile('/Data', loaded['Data']);
  if (loaded['Music']) FS.writeFile('/Music', loaded['Music']);
  loaded = {};
  form.hidden = true;
  document.getElementById('message').hidden = true;
  document.getElementById('canvas').focus();
  window.karvelState = 'running';
  var args = commandLine();
  console.log('plx_karvel ' + args.join(' '));
  try {
    Module.callMain(args);
  } catch (e) {
    if (e !== 'unwind' && !(e && e.name === 'ExitStatus' && e.status === 0)) {
      if (window.karvelState !== 'error') fail('The demo stopped unexpectedly (' + e + '). Reloading the page ' +
                                               'starts it afresh.');
      return;
    }
  }
  if (option('stills') !== null) {
    window.karvelStills = readStills();
    window.karvelState = 'ended';
    return;
  }
  // The main loop draws its first frame at the next animation frame; the
  // loading log goes with it.
  requestAnimationFrame(function() {
    if (window.karvelState === 'running') document.getElementById('loading').textContent = '';
  });
  document.addEventListener('keydown', function(event) {
    if (event.key === 'Enter') setTimeout(downloadShots, 300);
  });
}

function start() {
  if (window.karvelState === 'ended') {
    playAgain();
    return;
  }
  form.start.disabled = true;
  window.karvelState = 'loading';
  var sound = form.sound.checked && option('stills') === null;
  // A click allows sound: the context is made right here.
  var context = sound ? new (window.AudioContext || window.webkitAudioContext)() : null;
  files.then(function(ok) {
    if (!ok) return false;
    return programReady().then(function() { return prepareSound(context); });
  }).then(function(ok) {
    if (!ok) {
      form.start.disabled = window.karvelState !== 'error' || !!missing['Data'];
      return;
    }
    runProgram();
  }).catch(function(error) { fail('The demo could not start (' + error + '). Reloading the page tries again.'); });
}

// The program cannot run twice in one page: a new run is a new page with
// the options picked, started at once.
function playAgain() {
  var next = new URLSearchParams();
  next.set('res', form.res.value);
  if (parseFloat(form.pos.value) > 0) next.set('pos', form.pos.value);
  if (!form.sound.checked) next.set('nosound', '');
  if (form.stat.checked) next.set('stat', '');
  next.set('autostart', '');
  location.search = next.toString().replace(/=(&|$)/g, '$1');
}

function minutes(seconds) {
  var whole = Math.round(seconds);
  return Math.floor(whole / 60) + ':' + String(whole % 60).padStart(2, '0');
}

// Escape, the demo's end, or a start past the end: back to the start page.
function backToStart(end, start) {
  window.karvelState = 'ended';
  document.getElementById('loading').textContent = '';
  document.getElementById('sound-off').hidden = true;
  form.hidden = false;
  form.start.disabled = false;
  form.start.textContent = 'Play again';
  showProgress(1, 1, 'Ready');
  if (start >= end && end > 0) {
    say('The demo is ' + minutes(end) + ' long (' + end.toFixed(0) + ' seconds); the start second ' + start +
        ' lies past its end. Pick an earlier one.', null, 'note');
    form.pos.value = 0;
  }
  form.start.focus();
}

function startPage() {
  form.addEventListener('submit', function(event) { event.preventDefault(); start(); });
  if (location.protocol === 'file:') {
    form.start.disabled = true;
    showProgress(0, 1, 'Not served');
    fail(SERVE_TEXT);
    return;
  }
  if (!hasWebGL()) {
    form.start.disabled = true;
    showProgress(0, 1, 'No WebGL');
    fail(WEBGL_TEXT);
    return;
  }
  var problems = addressProblems();
  if (query.has('nosound')) form.sound.checked = false;
  if (query.has('stat')) form.stat.checked = true;
  loadFiles();
  if (problems.length) {
    say(problems.join('\n') + '\n\nThe start page keeps its own value instead; Start plays with what it shows.',
        null, 'note');
    return;
  }
  if (query.has('autostart') || option('stills') !== null) start();
}

startPage();
