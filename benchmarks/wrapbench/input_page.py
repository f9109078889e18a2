"""The input benchmark's pages: the input page (a 2,000-paragraph editor, a textarea and a
10,000-item list), the nodes page (empty until the harness asks for elements), and the script
both share, which the notes application's page gets too.

The page talks to the harness over one long-polled channel: every POST /next carries the
page's last message and is answered with the harness's next command (prepare a phase,
drain it, end). Times are the page's clock, performance.timeOrigin + performance.now(),
which the page aligns to the harness's CLOCK_REALTIME by a few round trips to /clock.
"""

import json
import random

PARAGRAPHS = 2000
LIST_ITEMS = 10000

WORDS = ("lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor incididunt ut "
         "labore et dolore magna aliqua enim ad minim veniam quis nostrud exercitation ullamco laboris "
         "nisi aliquip ex ea commodo consequat duis aute irure in reprehenderit voluptate velit").split()


def _sentence(rnd, n):
    s = " ".join(rnd.choice(WORDS) for _ in range(n))
    return s[0].upper() + s[1:] + "."


SCRIPT = r"""
'use strict';
const run = new URLSearchParams(location.search).get('run') || HARNESS_RUN;
// The harness's server: this page's own, or another when the page is an application's.
const harness = HARNESS_ORIGIN;
const now = () => performance.timeOrigin + performance.now();
const byId = id => document.getElementById(id) || {hidden: true};
const editor = byId('editor');
const area = byId('area');
const list = byId('list');
const frame = () => new Promise(resolve => requestAnimationFrame(resolve));
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));
let keys = [];
let frames = [];
let watching = false;
// The phase's field, which each key is checked to reach.
let field = null;
// The harness clicks into the window before the first phase; a click that arrived after the
// phase had focused its field would move the caret to wherever it landed.
const clicked = new Promise(resolve => addEventListener('click', resolve, {once: true, capture: true}));

addEventListener('keydown', event => {
  if (!watching) return;
  const key = {handled: now(), stamped: performance.timeOrigin + event.timeStamp, key: event.key,
               inField: field !== null && field.contains(event.target), frame: null};
  keys.push(key);
  requestAnimationFrame(() => requestAnimationFrame(() => { key.frame = now(); }));
}, true);

async function post(message) {
  const response = await fetch(harness + '/next?run=' + run, {method: 'POST', body: JSON.stringify(message),
                                                    cache: 'no-store'});
  return response.json();
}

// Offset from the page's clock to the harness's, from the round trips with the least delay
// (the page's clock may count whole milliseconds only).
async function calibrate() {
  const samples = [];
  for (let i = 0; i < 25; i++) {
    const before = now();
    const sent = Number(await (await fetch(harness + '/clock', {cache: 'no-store'})).text());
    const after = now();
    samples.push({rtt: after - before, offset: sent - (before + after) / 2});
  }
  const least = Math.min(...samples.map(s => s.rtt));
  const best = samples.filter(s => s.rtt <= least + 0.5);
  return {rtt: least, offset: best.reduce((sum, s) => sum + s.offset, 0) / best.length};
}

function caretAtEnd(node) {
  const text = node.lastChild;
  getSelection().collapse(text, text.length);
}

async function prepare(command) {
  await Promise.race([clicked, sleep(5000)]);
  editor.hidden = command.field === 'list';
  area.hidden = command.field === 'list';
  list.hidden = command.field !== 'list';
  if (command.field === 'editor') {
    const paragraph = editor.children[command.paragraph];
    field = editor;
    editor.focus();
    paragraph.scrollIntoView({block: 'center'});
    caretAtEnd(paragraph);
  } else if (command.field === 'area') {
    if (command.lines) area.value = Array.from({length: command.lines}, (_, i) => `Line ${i + 1}: ${LINE}`).join('\n');
    field = area;
    area.focus();
    area.setSelectionRange(area.value.length, area.value.length);
  } else if (command.field === 'notes') {
    // The application's own editor of the note it has open.
    const text = document.querySelector('.tc-tiddler-frame textarea');
    field = text;
    text.focus();
    text.setSelectionRange(text.value.length, text.value.length);
  } else {
    field = null;
    document.activeElement.blur();
    list.scrollTop = 0;
  }
  keys = [];
  frames = [];
  await frame();
  await frame();
  const clock = await calibrate();
  watching = true;
  if (command.field === 'list') watchScrolling();
  return {ready: command.phase, clock};
}

async function watchScrolling() {
  while (watching) {
    await frame();
    frames.push({t: now(), y: list.scrollTop});
  }
}

// Done once every key has its second frame and nothing changed for `quiet` ms.
async function drain(command) {
  const deadline = now() + command.timeout;
  let last = {keys: -1, y: -1, since: now()};
  while (now() < deadline) {
    await sleep(50);
    const y = list.scrollTop;
    if (keys.length !== last.keys || y !== last.y) last = {keys: keys.length, y, since: now()};
    const framed = keys.every(key => key.frame !== null);
    if (framed && keys.length >= command.expect && now() - last.since >= command.quiet) break;
  }
  watching = false;
  return {phase: command.phase, keys, frames, timed_out: now() >= deadline};
}

// Adds elements to the nodes page until it holds `nodes` in all, and lets them be drawn.
async function grow(command) {
  const host = document.getElementById('nodes');
  let count = document.getElementsByTagName('*').length;
  const batch = document.createDocumentFragment();
  for (; count + 2 <= command.nodes; count += 2) {
    const row = document.createElement('div');
    const label = document.createElement('span');
    label.textContent = `Row ${count} ${LINE}`;
    row.append(label, ' ', String(count));
    batch.append(row);
  }
  host.append(batch);
  await frame();
  await frame();
  return {phase: command.phase, nodes: document.getElementsByTagName('*').length};
}

async function converse() {
  let message = {hello: true, nodes: document.getElementsByTagName('*').length};
  for (;;) {
    const command = await post(message);
    if (command.do === 'prepare') message = await prepare(command);
    else if (command.do === 'drain') message = await drain(command);
    else if (command.do === 'grow') message = await grow(command);
    else break;
  }
}

addEventListener('load', () => {
  fetch(harness + '/loaded?run=' + run + '&t=' + performance.now().toFixed(1), {cache: 'no-store'});
  converse();
});
"""


LINE = "the quick brown fox jumps over the lazy dog while we type notes at speed"


def script(harness_origin="", run=""):
    """The page's side of the channel, talking to the harness at `harness_origin` ("" for the
    page's own server) for run `run` ("" to take it from the page's address), in a scope of its
    own beside an application's scripts."""
    return "(() => {" + (SCRIPT.replace("HARNESS_ORIGIN", json.dumps(harness_origin)).replace("HARNESS_RUN", json.dumps(run))
            .replace("LINE", json.dumps(LINE))) + "})();"


def build_nodes_page():
    return f"""<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Nodes - input benchmark</title>
<style>
html, body {{ margin: 0; height: 100%; font: 15px/1.5 "DejaVu Sans", sans-serif; }}
#nodes {{ height: 100%; overflow: auto; padding: 0 16px; }}
</style>
</head>
<body>
<div id="nodes"></div>
<script>{script()}</script>
</body>
</html>
"""


def build_page():
    rnd = random.Random(20261221)
    paragraphs = "\n".join(f"<p>{_sentence(rnd, rnd.randint(12, 30))}</p>" for _ in range(PARAGRAPHS))
    items = "\n".join(f"<li><b>Item {i + 1}</b> {_sentence(rnd, rnd.randint(4, 10))}</li>"
                      for i in range(LIST_ITEMS))
    return f"""<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Notes - input benchmark</title>
<style>
html, body {{ margin: 0; height: 100%; font: 15px/1.5 "DejaVu Sans", sans-serif; }}
body {{ display: flex; flex-direction: column; }}
#area {{ height: 120px; margin: 8px; font: inherit; }}
#editor {{ flex: 1; overflow: auto; padding: 0 16px; outline: none; border-top: 1px solid #ccc; }}
#list {{ flex: 1; overflow: auto; margin: 0; padding: 0 16px; }}
#list li {{ padding: 4px 0; border-bottom: 1px solid #eee; }}
</style>
</head>
<body>
<textarea id="area" aria-label="note title"></textarea>
<div id="editor" contenteditable="true">
{paragraphs}
</div>
<ul id="list" hidden>
{items}
</ul>
<script>{script()}</script>
</body>
</html>
"""
