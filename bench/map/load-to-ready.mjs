// The map page in headless Chromium beside a bare page that only starts the same map library with an
// empty style and the same marker and track layers (the lower bound), measured in the same run,
// alternating, with their ratios: time from opening to "ready", to draw 500 markers, and to redraw
// after a 2000-point track update.
//   node bench/map/load-to-ready.mjs PAGE_TOOL LIBRARY_DIR [RUNS]
// or: cmake --build --preset default --target bench_map_page
import { assembledPage, launch, openMap, pointAt } from '../../tests/map/browser/mapPage.mjs';

const [tool, libraryDir, runsText] = process.argv.slice(2);
if (!tool || !libraryDir) {
  console.error('usage: load-to-ready.mjs PAGE_TOOL LIBRARY_DIR [RUNS]');
  process.exit(2);
}
process.env.VELMORA_MAP_PAGE_TOOL = tool;
process.env.VELMORA_MAP_FILES = libraryDir;
const runs = Number(runsText ?? 15);
const view = { lat: 55.7522, lon: 37.6156, zoom: 14 };
const size = { width: 400, height: 400 };
const MARKERS = 500;
const TRACK = 2000;

const page = assembledPage(view);
// The bare library draws the same picture: a background, a line and circles, each from a GeoJSON
// source it sets directly. It loads the library by address, as the map page does (inlined, the
// library is parsed with the page and the floor comes out too low).
const bare = `<!DOCTYPE html><html><head><meta charset="utf-8"><link rel="stylesheet" href="maplibre-gl.css">
<style>html,body,#map{margin:0;width:100%;height:100%}</style><script src="maplibre-gl.js"></script></head>
<body><div id="map"></div><script>
const empty = { type: "FeatureCollection", features: [] };
window.bare = new maplibregl.Map({ container: "map", center: [${view.lon}, ${view.lat}], zoom: ${view.zoom}, fadeDuration: 0,
  style: { version: 8, sources: { track: { type: "geojson", data: empty }, requests: { type: "geojson", data: empty } },
    layers: [{ id: "background", type: "background", paint: { "background-color": "#F3F3F4" } },
      { id: "track", type: "line", source: "track", layout: { "line-cap": "round", "line-join": "round" },
        paint: { "line-color": "#1565C0", "line-width": 4 } },
      { id: "requests", type: "circle", source: "requests",
        paint: { "circle-color": "#D84315", "circle-radius": 9, "circle-stroke-color": "#FFFFFF", "circle-stroke-width": 2 } }] } });
window.bridge.post(JSON.stringify({ t: "ready" }));
</script></body></html>`;

// Keeps the map the page makes, so the benchmark can wait for it to finish drawing.
function keepMap() {
  let library;
  Object.defineProperty(window, 'maplibregl', {
    configurable: true,
    get: () => library,
    set(value) {
      const Map = value.Map;
      value.Map = class extends Map {
        constructor(...args) {
          super(...args);
          window.__map = this;
        }
      };
      library = value;
    },
  });
}

// Random, so that no run draws what an earlier one cached.
function markers() {
  return Array.from({ length: MARKERS }, (_, i) => ({
    id: i + 1, ...pointAt(view, size, { x: (Math.random() - 0.5) * size.width, y: (Math.random() - 0.5) * size.height }),
  }));
}

function track() {
  const step = () => (Math.random() - 0.5) * 8;
  let x = -size.width / 2;
  let y = 0;
  return Array.from({ length: TRACK }, () => {
    x += size.width / TRACK;
    y = Math.max(-size.height / 2, Math.min(size.height / 2, y + step()));
    return pointAt(view, size, { x, y });
  });
}

// The same update as each page takes it: the map page a whole state, the bare library one source.
const subjects = {
  page: {
    html: page,
    show: (state, _changed) => window.vlm.state(state),
  },
  bare: {
    html: bare,
    show: (state, changed) => {
      const data = changed === 'track'
        ? { type: 'FeatureCollection', features: [{ type: 'Feature', properties: {}, geometry: { type: 'LineString', coordinates: state.track.map((p) => [p.lon, p.lat]) } }] }
        : { type: 'FeatureCollection', features: state.requests.map((r) => ({ type: 'Feature', properties: { id: r.id }, geometry: { type: 'Point', coordinates: [r.lon, r.lat] } })) };
      window.__map.getSource(changed).setData(data);
    },
  },
};

// Milliseconds, on the page's own clock, from handing it the state to the map having drawn it.
function timeToDrawn(map, state, changed) {
  return map.page.evaluate(async ({ state, changed }) => {
    const map = window.__map;
    const settled = () => new Promise((resolve) => (map.loaded() ? resolve() : map.once('idle', resolve)));
    await settled();
    const started = performance.now();
    window.__show(state, changed);
    await new Promise((resolve) => map.once('idle', resolve));
    return performance.now() - started;
  }, { state, changed });
}

async function drawnCount(map, layer) {
  return map.page.evaluate((layer) => {
    const map = window.__map;
    const ids = map.getStyle().layers.map((l) => l.id).filter((id) => id === layer || id.endsWith(`-${layer}`));
    return map.queryRenderedFeatures({ layers: ids }).length;
  }, layer);
}

// One run of one subject: open, ready, draw the markers, then the track beside them.
async function measure(browser, subject, fixture) {
  // The page's own content policy allows no evaluated text, so the update goes in with the scripts
  // the browser adds before the page's.
  const init = { content: `(${keepMap})(); window.__show = ${subject.show};` };
  const map = await openMap(browser, subject.html, { ...size, init });
  try {
    await map.waitFor((m) => m.t === 'ready');
    const ready = await map.page.evaluate(() => window.__posted.find(([, text]) => JSON.parse(text).t === 'ready')[0]);
    const state = { helpers: [], pois: [], me: null, target: null, focus: null, focusKey: 0, requests: fixture.requests, track: [] };
    const markersMs = await timeToDrawn(map, state, 'requests');
    if ((await drawnCount(map, 'requests')) === 0) throw new Error('the markers were not drawn');
    const trackMs = await timeToDrawn(map, { ...state, track: fixture.track }, 'track');
    if ((await drawnCount(map, 'track')) === 0) throw new Error('the track was not drawn');
    return { ready, markers: markersMs, track: trackMs };
  } finally {
    await map.close();
  }
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const browser = await launch();
const times = { page: [], bare: [] };
try {
  await measure(browser, subjects.bare, { requests: markers(), track: track() });
  for (let i = 0; i < runs; i += 1) {
    const fixture = { requests: markers(), track: track() };
    times.page.push(await measure(browser, subjects.page, fixture));
    times.bare.push(await measure(browser, subjects.bare, fixture));
  }
} finally {
  await browser.close();
}
console.log(`assembled page: ${Buffer.byteLength(page)} bytes`);
for (const [figure, what] of [['ready', 'load to ready'], ['markers', `draw ${MARKERS} markers`], ['track', `${TRACK}-point track update`]]) {
  const pageMs = median(times.page.map((t) => t[figure]));
  const bareMs = median(times.bare.map((t) => t[figure]));
  console.log(`${what}, median of ${runs}: map page ${pageMs.toFixed(1)} ms, bare library ${bareMs.toFixed(1)} ms, ratio ${(pageMs / bareMs).toFixed(2)}`);
}
