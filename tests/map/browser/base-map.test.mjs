import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { assembledPage, expectColors, launch, openMap, pixelOf, pointAt } from './mapPage.mjs';
import { startTileServer } from './tileServer.mjs';

const VIEW = { lat: 55.7522, lon: 37.6156, zoom: 14 };
const SIZE = { width: 400, height: 400 };
const at = (x, y) => pointAt(VIEW, SIZE, { x, y });
const spot = (point) => pixelOf(VIEW, SIZE, point);

const TILES = { light: [160, 200, 230], dark: [40, 70, 55] };
const BACKGROUND = { light: [0xf3, 0xf3, 0xf4], dark: [0x12, 0x16, 0x1c] };
const REQUEST = [0xd8, 0x43, 0x15];
const HELPER = [0x2e, 0x7d, 0x32];
const TARGET = [0xc6, 0x28, 0x28];
const TRACK = [0x15, 0x65, 0xc0];

const state = {
  helpers: [at(-80, 40)], requests: [{ id: '5', ...at(60, -40) }], pois: [], me: null, target: null, track: [],
  focus: null, focusKey: 0,
};
// What a request's own map shows: its point, the helper on the way and the track behind them.
const tripState = {
  ...state, requests: [], helpers: [at(-80, 40)], target: at(60, -40), track: [at(-150, 120), at(150, 120)],
};
const trip = (scheme) => [
  { what: `plain ${scheme} background`, spot: OPEN_GROUND, color: BACKGROUND[scheme] },
  { what: 'target', spot: spot(tripState.target), color: TARGET },
  { what: 'helper', spot: spot(tripState.helpers[0]), color: HELPER },
  { what: 'track', spot: spot(at(0, 120)), color: TRACK },
];
const OPEN_GROUND = { x: 30, y: 200 };

describe('base map', () => {
  let browser;
  let sampler;
  let tiles;

  before(async () => {
    browser = await launch();
    sampler = await (await browser.newContext()).newPage();
    tiles = await startTileServer(TILES, { attribution: '<img src="x" onerror="window.__ran = 1">Loopback & streets' });
  });

  after(async () => {
    await browser?.close();
    await tiles?.close();
  });

  function page(scheme, styles = { light: tiles.styleUrl('light'), dark: tiles.styleUrl('dark') }) {
    return assembledPage(VIEW, { ...styles, scheme });
  }

  async function opened(html, allowed) {
    const map = await openMap(browser, html, { ...SIZE, allowed });
    await map.waitFor((m) => m.t === 'ready');
    await map.state(state);
    return map;
  }

  test('draws the loopback style and its tiles under the markers, with the attribution as text', async () => {
    tiles.requests.length = 0;
    const map = await opened(page('light'), [tiles.origin]);
    try {
      await expectColors(map, sampler, [
        { what: 'base tiles', spot: OPEN_GROUND, color: TILES.light },
        { what: 'request over the tiles', spot: spot(state.requests[0]), color: REQUEST },
        { what: 'helper over the tiles', spot: spot(state.helpers[0]), color: HELPER },
      ]);
      assert.ok(tiles.requests.includes('/styles/light'), JSON.stringify(tiles.requests));
      assert.ok(tiles.requests.some((url) => url.startsWith('/tiles/light/')), JSON.stringify(tiles.requests));
      assert.ok(!tiles.requests.includes('/styles/dark'), 'the other scheme is not fetched');
      assert.deepEqual(map.refused, []);
      assert.deepEqual(map.violations, [], 'the content policy lets the base map through');
      const attribution = await map.page.locator('.maplibregl-ctrl-attrib-inner').textContent();
      assert.match(attribution, /Loopback & streets/);
      assert.equal(await map.page.locator('.maplibregl-ctrl-attrib img').count(), 0);
      assert.equal(await map.page.evaluate(() => window.__ran), undefined);
      assert.equal(await map.page.locator('#notice').isVisible(), false);
      fs.mkdirSync(process.env.VELMORA_SCREENSHOTS ?? '.', { recursive: true });
      await map.page.screenshot({ path: path.join(process.env.VELMORA_SCREENSHOTS ?? '.', 'map-base.png') });
    } finally {
      await map.close();
    }
  });

  test('follows the app scheme it is given, also when it changes', async () => {
    const map = await opened(page('dark'), [tiles.origin]);
    try {
      await expectColors(map, sampler, [
        { what: 'dark tiles', spot: OPEN_GROUND, color: TILES.dark },
        { what: 'request', spot: spot(state.requests[0]), color: REQUEST },
      ]);
      await map.page.evaluate(() => window.vlm.scheme('light'));
      await expectColors(map, sampler, [
        { what: 'light tiles', spot: OPEN_GROUND, color: TILES.light },
        { what: 'request after the switch', spot: spot(state.requests[0]), color: REQUEST },
      ]);
    } finally {
      await map.close();
    }
  });

  test('offline the markers work over the plain background and the page says so once', async () => {
    const map = await opened(page('light'), []);
    try {
      await expectColors(map, sampler, [
        { what: 'plain background', spot: OPEN_GROUND, color: BACKGROUND.light },
        { what: 'request', spot: spot(state.requests[0]), color: REQUEST },
      ]);
      const notice = map.page.locator('#notice');
      await notice.waitFor({ state: 'visible' });
      assert.equal(await notice.textContent(), 'Нет связи: карта без улиц');
      await map.page.evaluate(() => window.vlm.scheme('dark'));
      await expectColors(map, sampler, [
        { what: 'dark plain background', spot: OPEN_GROUND, color: BACKGROUND.dark },
        { what: 'request in the dark', spot: spot(state.requests[0]), color: REQUEST },
      ]);
      assert.equal(await map.page.locator('#notice:visible').count(), 1);
      assert.deepEqual(map.refused, [tiles.styleUrl('light'), tiles.styleUrl('dark')]);
      // A tap still reports the request.
      const target = spot(state.requests[0]);
      await map.page.mouse.click(target.x, target.y);
      assert.deepEqual(await map.waitFor((m) => m.t === 'click'), { t: 'click', id: '5', seq: 0 });
    } finally {
      await map.close();
    }
  });

  test('a style the map library refuses gives way to the plain background, under every marker', async () => {
    const styles = { light: tiles.styleUrl('rejected'), dark: tiles.styleUrl('rejected') };
    const map = await openMap(browser, page('light', styles), { ...SIZE, allowed: [tiles.origin] });
    try {
      await map.waitFor((m) => m.t === 'ready');
      // Half of the map's content before the style is refused, half after.
      await map.state({ ...tripState, track: [] });
      const notice = map.page.locator('#notice');
      await notice.waitFor({ state: 'visible' });
      await map.state(tripState);
      await expectColors(map, sampler, trip('light'));
      assert.equal(await notice.textContent(), 'Нет связи: карта без улиц');
      // The refused style is not taken up again for the other scheme.
      await map.page.evaluate(() => window.vlm.scheme('dark'));
      await expectColors(map, sampler, trip('dark'));
      assert.equal(await map.page.locator('#notice:visible').count(), 1);
    } finally {
      await map.close();
    }
  });

  test('a style larger than the page takes gives way to the plain background, said once', async () => {
    const styles = { light: tiles.styleUrl('oversized'), dark: tiles.styleUrl('oversized') };
    const map = await openMap(browser, page('light', styles), { ...SIZE, allowed: [tiles.origin] });
    try {
      await map.waitFor((m) => m.t === 'ready');
      await map.state(tripState);
      const notice = map.page.locator('#notice');
      await notice.waitFor({ state: 'visible' });
      assert.equal(await notice.textContent(), 'Нет связи: карта без улиц');
      await expectColors(map, sampler, trip('light'));
    } finally {
      await map.close();
    }
  });

  test("offline, a request's map draws its point, the helper and the track as they come", async () => {
    const map = await opened(page('dark'), []);
    try {
      await map.state(tripState);
      await expectColors(map, sampler, trip('dark'));
      await map.page.locator('#notice').waitFor({ state: 'visible' });
      const moved = { ...tripState, helpers: [at(0, 0)] };
      await map.state(moved);
      await expectColors(map, sampler, [{ what: 'helper moved on', spot: spot(at(0, 0)), color: HELPER }]);
    } finally {
      await map.close();
    }
  });

  test('a page without a style asks for nothing and shows no notice', async () => {
    const map = await opened(page('light', {}), []);
    try {
      await expectColors(map, sampler, [{ what: 'plain background', spot: OPEN_GROUND, color: BACKGROUND.light }]);
      assert.equal(await map.page.locator('#notice').isVisible(), false);
      assert.deepEqual(map.refused, []);
    } finally {
      await map.close();
    }
  });
});
