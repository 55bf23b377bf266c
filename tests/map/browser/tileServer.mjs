// A base map on loopback: a MapLibre style per scheme, each over raster tiles of one colour of its
// own, so a test can tell from the pixels which base map the page draws. Every request is recorded.
import http from 'node:http';
import zlib from 'node:zlib';

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

// A 256 x 256 PNG filled with one colour.
export function solidPng([r, g, b], size = 256) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 2, 0, 0, 0], 8);
  const row = Buffer.alloc(1 + size * 3);
  for (let x = 0; x < size; x++) row.set([r, g, b], 1 + x * 3);
  const pixels = Buffer.concat(Array.from({ length: size }, () => row));
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(pixels)),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

function style(origin, scheme, attribution) {
  return {
    version: 8,
    sources: {
      streets: {
        type: 'raster', tiles: [`${origin}/tiles/${scheme}/{z}/{x}/{y}.png`], tileSize: 256, maxzoom: 19, attribution,
      },
    },
    layers: [{ id: 'streets', type: 'raster', source: 'streets' }],
  };
}

// Passes the page's own check, but the map library refuses it: a layer names a source it lacks.
function rejectedStyle() {
  return { version: 8, sources: {}, layers: [{ id: 'streets', type: 'raster', source: 'missing' }] };
}

// A sound style padded past the size of any base map.
function oversizedStyle(origin) {
  const base = style(origin, 'light', 'Loopback streets');
  return { ...base, metadata: { padding: 'x'.repeat(6 * 1024 * 1024) } };
}

// colors: { light: [r, g, b], dark: [r, g, b] }. "/styles/rejected" serves a style the map library
// refuses, "/styles/oversized" one larger than the page takes.
export async function startTileServer(colors, { attribution = 'Loopback streets' } = {}) {
  const requests = [];
  const tiles = { light: solidPng(colors.light), dark: solidPng(colors.dark) };
  const server = http.createServer((request, response) => {
    requests.push(request.url);
    const origin = `http://${request.headers.host}`;
    const styleMatch = request.url.match(/^\/styles\/(light|dark|rejected|oversized)$/);
    const tileMatch = request.url.match(/^\/tiles\/(light|dark)\/\d+\/\d+\/\d+\.png$/);
    response.setHeader('Access-Control-Allow-Origin', '*');
    if (styleMatch) {
      response.setHeader('Content-Type', 'application/json');
      const scheme = styleMatch[1];
      const served = { rejected: rejectedStyle, oversized: () => oversizedStyle(origin) }[scheme];
      response.end(JSON.stringify(served ? served() : style(origin, scheme, attribution)));
    } else if (tileMatch) {
      response.setHeader('Content-Type', 'image/png');
      response.end(tiles[tileMatch[1]]);
    } else {
      response.statusCode = 404;
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;
  return {
    origin,
    requests,
    styleUrl: (scheme) => `${origin}/styles/${scheme}`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}
