// Serves the web build's site (build-web/site) on 127.0.0.1: a page per program.
//
//   node serve.mjs SITE [PORT]     (PORT 8080 by default; 0 picks a free one)
//
// As a module, serveSite(root, extra) starts the same server and resolves to it;
// `extra` maps further paths (such as "/native.png") to files.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.data': 'application/octet-stream',
};

export function serveSite(root, extra = {}, port = 0) {
  const base = path.resolve(root);
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    const wanted = decodeURIComponent(url.pathname);
    let file = extra[wanted] || path.join(base, path.normalize(wanted));
    if (!extra[wanted] && !file.startsWith(base)) {
      response.writeHead(403).end();
      return;
    }
    if (wanted.endsWith('/')) file = path.join(file, 'index.html');
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
        return;
      }
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                                'Cache-Control': 'no-cache' }).end(data);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [root, port = '8080'] = process.argv.slice(2);
  if (!root) {
    console.error('usage: node serve.mjs SITE [PORT]');
    process.exit(2);
  }
  serveSite(root, {}, Number(port)).then(
    (server) => console.log(`serving ${root} at http://127.0.0.1:${server.address().port}/ (Ctrl+C ends)`),
    (error) => {
      console.error(`cannot serve on 127.0.0.1:${port}: ${error.message}`);
      process.exit(1);
    });
}
