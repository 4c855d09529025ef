// node serve.mjs SITE [--host ADDRESS] [--port N] [--quiet]
// Serves the page's folder: each file gzipped when the browser takes it (from the .gz copy
// beside it), with the types browsers insist on (application/wasm), and the service worker
// and page never cached by the browser itself, so a new build is seen at the next load.
// Prints "serving http://HOST:PORT/" once listening; port 0 picks a free one.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.txt': 'text/plain; charset=utf-8',
  '.input': 'text/plain; charset=utf-8',
};

export function serve(root, { host = '127.0.0.1', port = 0, quiet = true, extra = null } = {}) {
  const base = path.resolve(root);
  const server = http.createServer((request, response) => {
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    let file = path.join(base, path.normalize(name));
    if (!file.startsWith(base + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    if (extra && !fs.existsSync(file)) {
      const other = path.join(extra, path.normalize(name));
      if (other.startsWith(path.resolve(extra) + path.sep)) file = other;
    }
    fs.stat(file, (error, stat) => {
      if (error || !stat.isFile()) {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
        return;
      }
      const headers = {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': /\.(html|js|webmanifest)$/.test(file) ? 'no-cache' : 'max-age=60',
        Vary: 'Accept-Encoding',
      };
      let body = file;
      if (/\bgzip\b/.test(request.headers['accept-encoding'] || '') && fs.existsSync(file + '.gz')) {
        body = file + '.gz';
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = fs.statSync(body).size;
      response.writeHead(200, headers);
      if (request.method === 'HEAD') response.end();
      else fs.createReadStream(body).pipe(response);
      if (!quiet) console.log(`${request.method} ${name} ${headers['Content-Encoding'] || ''}`);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  const options = { host: '127.0.0.1', port: 8080, quiet: true };
  let root = null;
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--host') options.host = args[++i];
    else if (args[i] === '--port') options.port = Number(args[++i]);
    else if (args[i] === '--verbose') options.quiet = false;
    else root = args[i];
  }
  if (!root) {
    console.error('usage: node serve.mjs SITE [--host ADDRESS] [--port N] [--verbose]');
    process.exit(2);
  }
  const server = await serve(root, options);
  const { address, port } = server.address();
  console.log(`serving http://${address.includes(':') ? `[${address}]` : address}:${port}/`);
  const stop = () => server.close(() => process.exit(0));
  process.on('SIGINT', stop);
  process.on('SIGTERM', stop);
}
