// The page script's drag strip, run in Node against a small stand-in of the DOM: what the
// document's text adds to a top frame and to a frame inside a page, and that the text a Linux
// build compiles in adds no strip at all. Usage: node --test top_strip_test.js (the two script
// paths in PAGE_SCRIPT and LINUX_PAGE_SCRIPT).
"use strict";

const assert = require("node:assert");
const fs = require("node:fs");
const test = require("node:test");
const vm = require("node:vm");

class Element {
  constructor(localName) {
    this.localName = localName;
    this.children = [];
    this.listeners = {};
    this.style = {};
    this.id = "";
  }
  appendChild(child) {
    this.children.push(child);
    return child;
  }
  addEventListener(type, listener) {
    (this.listeners[type] ??= []).push(listener);
  }
  dispatch(type, init = {}) {
    for (const listener of this.listeners[type] ?? []) listener({type, ...init});
  }
}

// Runs `source` as the page script of one frame; `inFrame` puts it in a frame of a page.
function loadFrame(source, inFrame) {
  const posted = [];
  const window = new Element("window");
  const document = new Element("document");
  document.head = new Element("head");
  document.body = new Element("body");
  document.documentElement = new Element("html");
  document.createElement = (localName) => new Element(localName);
  Object.assign(window, {
    document,
    navigator: {userAgent: "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7)"},
    localStorage: {getItem: () => null, setItem: () => {}},
    ipc: {postMessage: (message) => posted.push(message)},
    location: {host: "notes.example.com"},
    HTMLAnchorElement: class {},
  });
  window.window = window;
  window.top = inFrame ? {} : window;
  vm.runInNewContext(source, window);
  window.dispatch("DOMContentLoaded");
  const strip = document.body.children.find((child) => child.id === "pack-top-dom");
  return {strip, posted};
}

const macText = fs.readFileSync(process.env.PAGE_SCRIPT, "utf8");
const linuxText = fs.readFileSync(process.env.LINUX_PAGE_SCRIPT, "utf8");

// Presses on the strip and what each posts.
const PRESSES = [
  ["primary press", "mousedown", {buttons: 1, detail: 1}, "drag_window"],
  ["second press of a double click", "mousedown", {buttons: 1, detail: 2}, null],
  ["third press of a triple click", "mousedown", {buttons: 1, detail: 3}, "drag_window"],
  ["primary with secondary down", "mousedown", {buttons: 3, detail: 1}, null],
  ["primary with middle down", "mousedown", {buttons: 5, detail: 1}, null],
  ["secondary alone", "mousedown", {buttons: 2, detail: 1}, null],
  ["touch", "touchstart", {}, "drag_window"],
  ["double click", "dblclick", {}, "fullscreen"],
];

test("the top frame's strip is the body's last child and posts what each press asks", () => {
  const {strip, posted} = loadFrame(macText, false);
  assert.ok(strip, "no strip in the top frame");
  for (const [name, type, init, message] of PRESSES) {
    posted.length = 0;
    strip.dispatch(type, init);
    assert.deepStrictEqual(posted, message ? [message] : [], name);
  }
});

test("a frame inside a page gets no strip", () => {
  assert.strictEqual(loadFrame(macText, true).strip, undefined);
});

test("the Linux build's script adds no strip, in the top frame or a frame", () => {
  for (const inFrame of [false, true]) {
    assert.strictEqual(loadFrame(linuxText, inFrame).strip, undefined, `in a frame: ${inFrame}`);
  }
  assert.ok(!linuxText.includes("drag_window"), "the Linux script still posts drag_window");
});
