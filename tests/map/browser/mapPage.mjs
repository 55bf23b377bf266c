// Drives the assembled map page in headless Chromium the way the client's web view does: the page and
// the map library's files beside it are served at one address, every other request is refused, and a
// stub "bridge" collects the page's messages.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

export const BASE_URL = 'http://127.0.0.1:8080/';
export const CHROMIUM_ARGS = ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--no-first-run',
  // The test's page is fulfilled without an address, so Chromium would treat the loopback base map
  // as a private network the page may not reach; the client's web view loads from the service.
  '--disable-features=LocalNetworkAccessChecks,BlockInsecurePrivateNetworkRequests,PrivateNetworkAccessSendPreflights'];

// The map library's files and the page's own, as the client's resources hold them, served beside the page.
const LIBRARY_FILES = {
  'maplibre-gl.js': { name: 'maplibre-gl.js', type: 'text/javascript' },
  'maplibre-gl.css': { name: 'maplibre-gl.css', type: 'text/css' },
  'map-collect.js': { name: 'map-collect.js', type: 'text/javascript' },
};

function libraryDir() {
  const dir = process.env.VELMORA_MAP_FILES;
  if (!dir) throw new Error('VELMORA_MAP_FILES names the folder of the map library\'s files');
  return dir;
}

export function launch() {
  return chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args: CHROMIUM_ARGS });
}

// The page as velmora-map-page assembles it for this initial view; without `base` it has no base map.
// base: { light, dark, scheme, inset } as the assembler's options take them.
export function assembledPage(view, base = {}) {
  const tool = process.env.VELMORA_MAP_PAGE_TOOL;
  if (!tool) throw new Error('VELMORA_MAP_PAGE_TOOL names the page assembler');
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-map-')), 'map.html');
  const options = Object.entries(base).flatMap(([name, value]) => [`--${name}`, String(value)]);
  execFileSync(tool, [file, String(view.lat), String(view.lon), String(view.zoom), ...options]);
  const html = fs.readFileSync(file, 'utf8');
  fs.rmSync(path.dirname(file), { recursive: true });
  return html;
}

// `allowed`: origins (besides the page's own) whose requests go through to the network.
// `init`: a function run in the page before any of its scripts (after the stub bridge is installed).
export async function openMap(browser, html, { width = 400, height = 400, allowed = [], init = null } = {}) {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const messages = [];
  const refused = [];
  const violations = [];
  const waiters = new Set();
  const deliver = () => {
    for (const waiter of waiters) {
      const found = messages.find(waiter.match);
      if (found) {
        waiters.delete(waiter);
        waiter.resolve(found);
      }
    }
  };
  await page.exposeBinding('__hostPost', (_, text) => {
    messages.push(JSON.parse(text));
    deliver();
  });
  await page.exposeBinding('__cspViolation', (_, text) => violations.push(text));
  await page.addInitScript(() => {
    // Each message with the page's clock at posting, for the benchmark.
    window.__posted = [];
    window.bridge = {
      post: (text) => {
        window.__posted.push([performance.now(), text]);
        window.__hostPost(text);
      },
    };
    document.addEventListener('securitypolicyviolation', (e) => window.__cspViolation(`${e.violatedDirective} ${e.blockedURI}`));
  });
  if (init) await page.addInitScript(init);
  await context.route('**/*', (route) => {
    const url = route.request().url();
    if (url === BASE_URL) return route.fulfill({ body: html, contentType: 'text/html; charset=utf-8' });
    const library = LIBRARY_FILES[url.slice(BASE_URL.length)];
    if (url.startsWith(BASE_URL) && library) return route.fulfill({ path: path.join(libraryDir(), library.name), contentType: library.type });
    if (allowed.includes(new URL(url).origin)) return route.continue();
    refused.push(url);
    return route.abort();
  });
  const map = {
    page,
    messages,
    refused,
    violations,
    // Resolves with the first message, seen or still to come, that matches; messages seen are
    // consumed by taking them out with `take`.
    waitFor(match, timeout = 15000) {
      return new Promise((resolve, reject) => {
        const waiter = { match, resolve };
        const timer = setTimeout(() => {
          waiters.delete(waiter);
          reject(new Error(`no matching message; got ${JSON.stringify(messages)}`));
        }, timeout);
        waiter.resolve = (m) => { clearTimeout(timer); resolve(m); };
        waiters.add(waiter);
        deliver();
      });
    },
    clear() { messages.length = 0; },
    state(document) { return page.evaluate((d) => window.vlm.state(d), document); },
    close() { return context.close(); },
  };
  await page.goto(BASE_URL);
  return map;
}

// Web Mercator as the map library draws it: 512-pixel tiles.
export function pixelOf(view, size, point) {
  const world = 512 * 2 ** view.zoom;
  const x = (lon) => ((lon + 180) / 360) * world;
  const y = (lat) => {
    const phi = (lat * Math.PI) / 180;
    return ((1 - Math.log(Math.tan(phi) + 1 / Math.cos(phi)) / Math.PI) / 2) * world;
  };
  return {
    x: size.width / 2 + x(point.lon) - x(view.lon),
    y: size.height / 2 + y(point.lat) - y(view.lat),
  };
}

export function pointAt(view, size, offset) {
  const world = 512 * 2 ** view.zoom;
  const lon = view.lon + (offset.x / world) * 360;
  const yc = ((1 - Math.log(Math.tan((view.lat * Math.PI) / 180) + 1 / Math.cos((view.lat * Math.PI) / 180)) / Math.PI) / 2) * world;
  const n = Math.PI - (2 * Math.PI * (yc + offset.y)) / world;
  const lat = (180 / Math.PI) * Math.atan(Math.sinh(n));
  return { lat, lon };
}

// Colours of the page's pixels, read from a screenshot in a blank page of the same browser.
export async function colorsAt(map, sampler, spots) {
  const png = (await map.page.screenshot()).toString('base64');
  return sampler.evaluate(async ({ png, spots }) => {
    const image = new Image();
    image.src = `data:image/png;base64,${png}`;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return spots.map(({ x, y }) => Array.from(context.getImageData(Math.round(x), Math.round(y), 1, 1).data.slice(0, 3)));
  }, { png, spots });
}

export function rgb(hex) {
  const n = parseInt(hex.slice(1), 16);
  return [(n >> 16) & 255, (n >> 8) & 255, n & 255];
}

export function near(actual, expected, tolerance = 12) {
  return actual.every((c, i) => Math.abs(c - expected[i]) <= tolerance);
}

// Waits until every spot shows its colour (hex text or [r, g, b]); fails with the differences.
export async function expectColors(map, sampler, expectations, timeout = 15000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const colors = await colorsAt(map, sampler, expectations.map((e) => e.spot));
    const wrong = expectations.flatMap((e, i) => {
      const wanted = typeof e.color === 'string' ? rgb(e.color) : e.color;
      return near(colors[i], wanted) ? [] : [`${e.what}: ${colors[i]}`];
    });
    if (wrong.length === 0) return;
    if (Date.now() > deadline) throw new Error(`colours differ: ${wrong.join('; ')}`);
    await new Promise((r) => setTimeout(r, 200));
  }
}
