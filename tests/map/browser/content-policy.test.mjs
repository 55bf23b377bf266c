// The page's own content policy, not the test's network stub, keeps it from reaching outside: every
// kind of load it could be made to start towards another origin is refused by the browser before a
// request leaves, with or without a base map whose origin the policy opens.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { assembledPage, launch, openMap } from './mapPage.mjs';
import { startTileServer } from './tileServer.mjs';

const VIEW = { lat: 55.7522, lon: 37.6156, zoom: 14 };
const OUTSIDE = 'https://outside.example';

// Each starts one load towards `target` from inside the page, and never throws.
const ATTEMPTS = {
  fetch: (target) => fetch(`${target}/f`).catch(() => {}),
  xhr: (target) => {
    const x = new XMLHttpRequest();
    x.open('GET', `${target}/x`);
    x.send();
  },
  beacon: (target) => { try { navigator.sendBeacon(`${target}/b`, 'x'); } catch {} },
  image: (target) => { new Image().src = `${target}/i.png`; },
  script: (target) => {
    const s = document.createElement('script');
    s.src = `${target}/s.js`;
    document.head.append(s);
  },
  stylesheet: (target) => {
    const l = document.createElement('link');
    l.rel = 'stylesheet';
    l.href = `${target}/c.css`;
    document.head.append(l);
  },
  font: (target) => {
    const f = new FontFace('outside', `url(${target}/f.woff2)`);
    document.fonts.add(f);
    f.load().catch(() => {});
  },
  frame: (target) => {
    const f = document.createElement('iframe');
    f.src = `${target}/frame`;
    document.body.append(f);
  },
  websocket: (target) => { try { new WebSocket(`${target.replace('http', 'ws')}/w`); } catch {} },
  eventSource: (target) => { try { new EventSource(`${target}/e`); } catch {} },
  form: (target) => {
    const f = document.createElement('form');
    f.method = 'POST';
    f.action = `${target}/form`;
    document.body.append(f);
    f.submit();
  },
};

// Polls until `done` holds; the limit only keeps a broken test from hanging.
async function until(done, limitMs = 5000) {
  for (const end = Date.now() + limitMs; !done() && Date.now() < end;) {
    await new Promise((r) => setTimeout(r, 20));
  }
}

describe('map page content policy', () => {
  let browser;
  let tiles;
  let elsewhere;

  before(async () => {
    browser = await launch();
    tiles = await startTileServer({ light: [160, 200, 230], dark: [40, 70, 55] });
    elsewhere = await startTileServer({ light: [0, 0, 0], dark: [0, 0, 0] });
  });

  after(async () => {
    await browser?.close();
    await tiles?.close();
    await elsewhere?.close();
  });

  const pages = {
    'without a base map': () => ({ html: assembledPage(VIEW), allowed: [] }),
    'with a base map': () => ({
      html: assembledPage(VIEW, { light: tiles.styleUrl('light'), dark: tiles.styleUrl('dark'), scheme: 'light' }),
      allowed: [tiles.origin, elsewhere.origin],
    }),
  };

  for (const [kind, make] of Object.entries(pages)) {
    test(`${kind}: every kind of load towards another origin is refused by the policy`, async () => {
      const { html, allowed } = make();
      const map = await openMap(browser, html, { allowed });
      try {
        await map.waitFor((m) => m.t === 'ready');
        // The form goes last: were it let through, it would take the page away.
        for (const [name, attempt] of Object.entries(ATTEMPTS)) {
          const seen = map.violations.length;
          for (const target of [OUTSIDE, elsewhere.origin]) {
            await map.page.evaluate(`(${attempt})(${JSON.stringify(target)})`).catch(() => {});
          }
          // The browser refuses or sends at the moment it starts a load, so once both refusals are
          // reported a load that got through would have shown as well.
          await until(() => map.violations.length >= seen + 2);
          assert.ok(map.violations.length >= seen + 2, `${name}: the policy refused both: ${map.violations}`);
          assert.deepEqual(map.refused, [], `${name}: no request left the page for the stub to refuse`);
          assert.deepEqual(elsewhere.requests, [], `${name}: nothing reached a loopback origin the policy does not name`);
        }
      } finally {
        await map.close();
      }
    });
  }
});
