import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { assembledPage, expectColors, launch, openMap, pixelOf, pointAt } from './mapPage.mjs';

const VIEW = { lat: 55.7522, lon: 37.6156, zoom: 14 };
const SIZE = { width: 400, height: 400 };
const at = (x, y) => pointAt(VIEW, SIZE, { x, y });
const centre = { x: SIZE.width / 2, y: SIZE.height / 2 };

const THEME = {
  background: '#F3F3F4', request: '#D84315', helper: '#2E7D32', target: '#C62828', me: '#1565C0',
  track: '#1565C0', emphasis: '#F9A825', surface: '#FFFFFF',
};
const POI = { pro: '#6A1B9A', fuel: '#EF6C00', tyres: '#455A64', car_repair: '#00838F', home: '#2E7D32', other: '#75777C' };

function emptyState() {
  return { helpers: [], requests: [], pois: [], me: null, target: null, track: [], focus: null, focusKey: 0 };
}

// One of everything, each at its own spot of the 400 x 400 view.
function fullState() {
  return {
    ...emptyState(),
    helpers: [at(-120, -120), at(120, -120)],
    // Ids travel as decimal text: the second is 2^53 + 1, which a script number would round.
    requests: [{ id: '42', ...at(0, -80) }, { id: '9007199254740993', ...at(0, 80) }],
    pois: [
      { ...at(-120, 0), kind: 'fuel', highlighted: false },
      { ...at(120, 0), kind: 'pro', highlighted: true },
      { ...at(-60, 150), kind: 'car_repair', highlighted: false },
      { ...at(60, 150), kind: 'unheard_of', highlighted: false },
    ],
    me: at(-120, 120),
    target: at(120, 120),
    track: [at(-160, -170), at(0, -170), at(160, -170)],
  };
}

function spot(point, dx = 0, dy = 0) {
  const p = pixelOf(VIEW, SIZE, point);
  return { x: p.x + dx, y: p.y + dy };
}

describe('map page', () => {
  let browser;
  let sampler;
  let html;

  before(async () => {
    browser = await launch();
    sampler = await (await browser.newContext()).newPage();
    html = assembledPage(VIEW);
  });

  after(async () => {
    await browser?.close();
  });

  async function withMap(body) {
    const map = await openMap(browser, html, SIZE);
    try {
      await map.waitFor((m) => m.t === 'ready');
      await body(map);
      assert.deepEqual(map.refused, [], 'the page asked for nothing over the network');
      assert.deepEqual(map.violations, [], 'the content policy blocked nothing the page needs');
    } finally {
      await map.close();
    }
  }

  test('draws every kind of marker, the places by colour and the track', async () => {
    await withMap(async (map) => {
      const state = fullState();
      await map.state(state);
      const [fuel, pro, repair, unknown] = state.pois;
      await expectColors(map, sampler, [
        { what: 'request', spot: spot(state.requests[0]), color: THEME.request },
        { what: 'second request', spot: spot(state.requests[1]), color: THEME.request },
        { what: 'helper', spot: spot(state.helpers[0]), color: THEME.helper },
        { what: 'own position', spot: spot(state.me), color: THEME.me },
        { what: 'target', spot: spot(state.target), color: THEME.target },
        { what: 'fuel', spot: spot(fuel), color: POI.fuel },
        { what: 'pro', spot: spot(pro), color: POI.pro },
        { what: 'repair', spot: spot(repair), color: POI.car_repair },
        { what: 'unknown kind', spot: spot(unknown), color: POI.other },
        { what: 'track between its points', spot: spot(at(80, -170)), color: THEME.track },
        { what: 'emphasis ring', spot: spot(pro, 0, 12), color: THEME.emphasis },
        { what: 'no ring on a plain place', spot: spot(fuel, 0, 12), color: THEME.background },
        { what: 'background', spot: { x: 30, y: 60 }, color: THEME.background },
      ]);
      fs.mkdirSync(process.env.VELMORA_SCREENSHOTS ?? '.', { recursive: true });
      await map.page.screenshot({ path: path.join(process.env.VELMORA_SCREENSHOTS ?? '.', 'map.png') });
    });
  });

  test('a point off the earth or not a number costs only itself', async () => {
    await withMap(async (map) => {
      const bad = [{ lat: 91, lon: 37 }, { lat: 1e308, lon: 37 }, { lat: 55, lon: -1e308 }, { lat: 'x', lon: 37 }];
      const state = fullState();
      state.helpers = [...bad, ...state.helpers];
      state.requests = [...bad.map((p, i) => ({ id: String(i + 100), ...p })), ...state.requests];
      state.pois = [...bad.map((p) => ({ ...p, kind: 'fuel', highlighted: false })), ...state.pois];
      state.track = [state.track[0], bad[0], ...state.track.slice(1)];
      // A new focus key asks for a move to the bad focus, which the map library would refuse.
      await map.state({ ...emptyState(), focusKey: 1 });
      await map.state({ ...state, me: bad[1], focus: bad[2], focusKey: 2 });
      await expectColors(map, sampler, [
        { what: 'request', spot: spot(state.requests[4]), color: THEME.request },
        { what: 'helper', spot: spot(state.helpers[4]), color: THEME.helper },
        { what: 'target', spot: spot(state.target), color: THEME.target },
        { what: 'pro', spot: spot(state.pois[5]), color: POI.pro },
        { what: 'track between its points', spot: spot(at(80, -170)), color: THEME.track },
        { what: 'no own position', spot: spot(fullState().me), color: THEME.background },
      ]);
    });
  });

  test('a whole state replaces the whole drawing, and a state sent before the map loaded is kept', async () => {
    await withMap(async (map) => {
      const first = { ...emptyState(), requests: [{ id: '1', ...at(-100, 0) }] };
      const second = { ...emptyState(), requests: [{ id: '2', ...at(100, 0) }], track: [at(-150, 100), at(150, 100)] };
      await map.state(first);
      await map.state(second);
      await expectColors(map, sampler, [
        { what: 'newest request', spot: spot(second.requests[0]), color: THEME.request },
        { what: 'replaced request', spot: spot(first.requests[0]), color: THEME.background },
        { what: 'track', spot: spot(at(0, 100)), color: THEME.track },
      ]);
      await map.state(emptyState());
      await expectColors(map, sampler, [
        { what: 'cleared request', spot: spot(second.requests[0]), color: THEME.background },
        { what: 'cleared track', spot: spot(at(0, 100)), color: THEME.background },
      ]);
    });
  });

  test('a state that moves only the track keeps the markers it did not change', async () => {
    await withMap(async (map) => {
      const requests = [{ id: '1', ...at(-100, 0) }, { id: '2', ...at(100, 0) }];
      await map.state({ ...emptyState(), requests, track: [at(-150, 100), at(150, 100)] });
      // The host sends what changed alone: the members left out stay as they were.
      await map.state({ track: [at(-150, -100), at(150, -100)] });
      await expectColors(map, sampler, [
        { what: 'first request', spot: spot(requests[0]), color: THEME.request },
        { what: 'second request', spot: spot(requests[1]), color: THEME.request },
        { what: 'moved track', spot: spot(at(0, -100)), color: THEME.track },
        { what: 'old track', spot: spot(at(0, 100)), color: THEME.background },
      ]);
      await map.state({ ...emptyState(), requests: requests.slice(1), track: [at(-150, -100), at(150, -100)] });
      await expectColors(map, sampler, [
        { what: 'removed request', spot: spot(requests[0]), color: THEME.background },
        { what: 'kept request', spot: spot(requests[1]), color: THEME.request },
        { what: 'kept track', spot: spot(at(0, -100)), color: THEME.track },
      ]);
    });
  });

  // The host sends a helper's next points alone, and where the track was thinned again the points that
  // changed. A page loaded again has had no showing yet: a change sent for one is dropped, and the host
  // shows it the whole state.
  test('a change of the track adds and replaces its points, and a page loaded again waits for the whole state', async () => {
    await withMap(async (map) => {
      const show = (state) => map.page.evaluate(([v, s]) => window.vlm.show(v, s), [{ ...VIEW, inset: 0, seq: 1 }, state]);
      const extend = (change) => map.page.evaluate((c) => window.vlm.extend(c), change);
      const whole = [at(-150, 100), at(0, 100), at(0, -100), at(150, -100)];
      await show({ ...emptyState(), track: whole.slice(0, 2) });
      await extend({ seq: 1, at: 0, remove: 0, between: [], track: whole.slice(2) });
      await extend({ seq: 2, at: 0, remove: 0, between: [], track: [at(-150, -150)] });
      await extend({ track: [at(-150, -150)] });
      await extend({ seq: 1, at: 3, remove: 2, between: [], track: [at(-150, -150)] });
      await expectColors(map, sampler, [
        { what: 'track as shown', spot: spot(at(-75, 100)), color: THEME.track },
        { what: 'joined to its new points', spot: spot(at(0, 0)), color: THEME.track },
        { what: 'between the new points', spot: spot(at(75, -100)), color: THEME.track },
        { what: 'points for another showing, or past the track', spot: spot(at(0, -125)), color: THEME.background },
      ]);
      // The two points in the middle give way to one on the left.
      await extend({ seq: 1, at: 1, remove: 2, between: [at(-150, -100)], track: [at(150, 150)] });
      await expectColors(map, sampler, [
        { what: 'to the point between', spot: spot(at(-150, 0)), color: THEME.track },
        { what: 'from it to the kept point', spot: spot(at(0, -100)), color: THEME.track },
        { what: 'to the added point', spot: spot(at(150, 25)), color: THEME.track },
        { what: 'the removed points', spot: spot(at(0, 0)), color: THEME.background },
      ]);

      map.clear();
      await map.page.reload();
      await map.waitFor((m) => m.t === 'ready');
      const request = { id: '5', ...at(-100, 0) };
      await extend({ seq: 1, at: 0, remove: 0, between: [], track: [at(-150, -150), at(150, -150)] });
      await map.state({ requests: [request] });
      await expectColors(map, sampler, [
        { what: 'drawn after the points', spot: spot(request), color: THEME.request },
        { what: 'points sent before the page was shown', spot: spot(at(0, -150)), color: THEME.background },
      ]);
      await show({ ...emptyState(), track: whole });
      await expectColors(map, sampler, [
        { what: 'whole track, its start', spot: spot(at(-75, 100)), color: THEME.track },
        { what: 'whole track, its end', spot: spot(at(75, -100)), color: THEME.track },
      ]);
    });
  });

  test('a tap on a request marker reports its id, a tap beside every marker nothing', async () => {
    await withMap(async (map) => {
      const state = fullState();
      await map.state(state);
      await expectColors(map, sampler, [{ what: 'request', spot: spot(state.requests[1]), color: THEME.request }]);
      await map.page.mouse.click(centre.x + 150, centre.y + 40);
      const target = spot(state.requests[1], 3, -2);
      await map.page.mouse.click(target.x, target.y);
      const click = await map.waitFor((m) => m.t === 'click');
      assert.deepEqual(click, { t: 'click', id: '9007199254740993', seq: 0 });
      assert.equal(map.messages.filter((m) => m.t === 'click').length, 1);
    });
  });

  test('a later screen shows only its own markers, and the page says when it drew them', async () => {
    await withMap(async (map) => {
      const first = { ...emptyState(), requests: [{ id: '1', ...at(-100, 0) }], track: [at(-150, 100), at(150, 100)] };
      await map.state(first);
      await expectColors(map, sampler, [{ what: 'first screen', spot: spot(first.requests[0]), color: THEME.request }]);
      await map.page.evaluate(() => window.vlm.clear());
      // The next screen looks at the same place, so whatever the first left would show.
      const view = { ...VIEW, inset: 0, seq: 2 };
      const second = { ...emptyState(), requests: [{ id: '2', ...at(100, 0) }] };
      await map.page.evaluate(([v, s]) => window.vlm.show(v, s), [view, second]);
      assert.deepEqual(await map.waitFor((m) => m.t === 'drawn'), { t: 'drawn', seq: 2 });
      await expectColors(map, sampler, [
        { what: 'second screen', spot: spot(second.requests[0]), color: THEME.request },
        { what: 'first screen', spot: spot(first.requests[0]), color: THEME.background },
        { what: 'first track', spot: spot(at(0, 100)), color: THEME.background },
      ]);
      const target = spot(second.requests[0], 3, -2);
      await map.page.mouse.click(target.x, target.y);
      assert.deepEqual(await map.waitFor((m) => m.t === 'click'), { t: 'click', id: '2', seq: 2 });
    });
  });

  // The page is lent to each screen in turn: it is told where to look while it still has the size of the
  // screen before, and gets the new screen's size only afterwards.
  test('a screen shown at the size of the screen before shows its point in the middle of its own size', async () => {
    const point = at(150, -120);
    const roads = [
      { what: 'placed where it opens', view: { ...point, zoom: 14 }, first: { target: point, focus: point, focusKey: 1 } },
      // A screen that learns its point after it took the page follows it there.
      { what: 'followed to the point it learnt', view: { ...VIEW }, first: { focusKey: 0 }, then: { target: point, focus: point, focusKey: 1 } },
    ];
    for (const road of roads) {
      const map = await openMap(browser, html, { width: 412, height: 800 });
      try {
        await map.waitFor((m) => m.t === 'ready');
        await map.page.evaluate(([v, s]) => window.vlm.show(v, s), [{ ...road.view, inset: 0, seq: 2 }, { ...emptyState(), ...road.first }]);
        if (road.then) await map.state({ ...emptyState(), ...road.then });
        await map.page.setViewportSize({ width: 352, height: 160 });
        await expectColors(map, sampler, [{ what: road.what, spot: { x: 176, y: 80 }, color: THEME.target }]);
      } finally {
        await map.close();
      }
    }
  });

  test('a pan reports the resting centre', async () => {
    await withMap(async (map) => {
      await map.page.mouse.move(centre.x, centre.y);
      await map.page.mouse.down();
      await map.page.mouse.move(centre.x + 50, centre.y + 20, { steps: 5 });
      await map.page.mouse.move(centre.x + 100, centre.y + 40, { steps: 5 });
      // Held still before letting go, so the map does not glide on.
      await map.page.waitForTimeout(400);
      await map.page.mouse.up();
      const idle = await map.waitFor((m) => m.t === 'idle');
      const expected = at(-100, -40);
      assert.deepEqual(Object.keys(idle), ['t', 'lat', 'lon', 'seq']);
      assert.ok(Math.abs(idle.lat - expected.lat) < 1e-4 && Math.abs(idle.lon - expected.lon) < 1e-4,
        `centre ${idle.lat},${idle.lon}, expected about ${expected.lat},${expected.lon}`);
    });
  });

  test('a new focus key brings the focus into view, the first one and an unchanged one do not', async () => {
    await withMap(async (map) => {
      const focus = at(150, 150);
      await map.state({ ...emptyState(), focus, focusKey: 5 });
      await map.state({ ...emptyState(), focus, focusKey: 5, requests: [{ id: '3', ...at(0, 0) }] });
      await map.page.evaluate(() => window.vlm.moveTo(55.76, 37.62));
      const moved = await map.waitFor((m) => m.t === 'idle');
      assert.ok(Math.abs(moved.lat - 55.76) < 1e-6 && Math.abs(moved.lon - 37.62) < 1e-6, JSON.stringify(moved));
      map.clear();
      await map.state({ ...emptyState(), focus, focusKey: 6 });
      const focused = await map.waitFor((m) => m.t === 'idle');
      assert.ok(Math.abs(focused.lat - focus.lat) < 1e-6 && Math.abs(focused.lon - focus.lon) < 1e-6, JSON.stringify(focused));
    });
  });

  test('a zoom step scales the view around its centre', async () => {
    await withMap(async (map) => {
      const request = at(60, 0);
      await map.state({ ...emptyState(), requests: [{ id: '7', ...request }] });
      await expectColors(map, sampler, [{ what: 'request', spot: spot(request), color: THEME.request }]);
      await map.page.evaluate(() => window.vlm.zoomBy(1.0));
      await map.waitFor((m) => m.t === 'idle');
      await expectColors(map, sampler, [
        { what: 'request twice as far out', spot: { x: centre.x + 120, y: centre.y }, color: THEME.request },
        { what: 'old spot', spot: spot(request), color: THEME.background },
      ]);
    });
  });
});
