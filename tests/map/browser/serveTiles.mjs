// The loopback base map of tileServer.mjs for a test outside the browser (the client's own map):
// node serveTiles.mjs '{"light":[r,g,b],"dark":[r,g,b]}' prints the server's origin on a line and
// serves until its input closes, so it never outlives the test that started it.
import { startTileServer } from './tileServer.mjs';

const server = await startTileServer(JSON.parse(process.argv[2]));
process.stdout.write(`${server.origin}\n`);
process.stdin.on('end', () => process.exit(0));
process.stdin.resume();
