// Time from opening the map page to its "ready" message in headless Chromium, beside a bare page
// that only starts the same map library with an empty style (the lower bound), measured in the
// same run, alternating, and their ratio.
//   node bench/map/load-to-ready.mjs PAGE_TOOL LIBRARY_DIR [RUNS]
// or: cmake --build --preset default --target bench_map_page
import fs from 'node:fs';
import path from 'node:path';
import { assembledPage, launch, openMap } from '../../tests/map/browser/mapPage.mjs';

const [tool, libraryDir, runsText] = process.argv.slice(2);
if (!tool || !libraryDir) {
  console.error('usage: load-to-ready.mjs PAGE_TOOL LIBRARY_DIR [RUNS]');
  process.exit(2);
}
process.env.VELMORA_MAP_PAGE_TOOL = tool;
const runs = Number(runsText ?? 15);
const view = { lat: 55.7522, lon: 37.6156, zoom: 14 };

const page = assembledPage(view);
const library = fs.readFileSync(path.join(libraryDir, 'maplibre-gl.js'), 'utf8');
const styles = fs.readFileSync(path.join(libraryDir, 'maplibre-gl.css'), 'utf8');
const bare = `<!DOCTYPE html><html><head><meta charset="utf-8"><style>${styles}</style>
<style>html,body,#map{margin:0;width:100%;height:100%}</style><script>${library}</script></head>
<body><div id="map"></div><script>
new maplibregl.Map({ container: "map", center: [${view.lon}, ${view.lat}], zoom: ${view.zoom},
  style: { version: 8, sources: {}, layers: [{ id: "background", type: "background", paint: { "background-color": "#F3F3F4" } }] } });
window.bridge.post(JSON.stringify({ t: "ready" }));
</script></body></html>`;

// Milliseconds from the start of navigation to "ready", as the page's own clock tells.
async function loadToReady(browser, html) {
  const map = await openMap(browser, html);
  await map.waitFor((m) => m.t === 'ready');
  const elapsed = await map.page.evaluate(() => window.__posted.find(([, text]) => JSON.parse(text).t === 'ready')[0]);
  await map.close();
  return elapsed;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const browser = await launch();
const times = { page: [], bare: [] };
try {
  await loadToReady(browser, bare);
  for (let i = 0; i < runs; i += 1) {
    times.page.push(await loadToReady(browser, page));
    times.bare.push(await loadToReady(browser, bare));
  }
} finally {
  await browser.close();
}
const pageMs = median(times.page);
const bareMs = median(times.bare);
console.log(`assembled page: ${Buffer.byteLength(page)} bytes`);
console.log(`load to ready, median of ${runs}: map page ${pageMs.toFixed(1)} ms, bare library ${bareMs.toFixed(1)} ms, ratio ${(pageMs / bareMs).toFixed(2)}`);
