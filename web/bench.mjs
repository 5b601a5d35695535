// Speed and size of the browser edition (a benchmark, not a test): what the
// page transfers with gzip, the first result after opening the page from a
// local server, sizing per keystroke, a 10,000-valve schedule in the page.
// Run after scripts/build-web.sh and npm ci in web/: node web/bench.mjs
import { readdirSync, readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.env.TERVEX_SITE ?? path.join(here, '../build-web/site');
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

let total = 0;
for (const name of readdirSync(site)) {
    const size = gzipSync(readFileSync(path.join(site, name)), { level: 9 }).length;
    total += size;
    console.log(`  ${name}: ${size} bytes with gzip`);
}
console.log(`site with gzip: ${(total / 1024).toFixed(1)} KB (goal < 150 KB)`);

const t = await (await import(path.join(site, 'tervex.mjs'))).load();
let started = performance.now();
for (let i = 0; i < 1000; ++i)
    t.size({ flow: String(100 + i), units: i % 2 ? 'U.S.' : 'metric' });
console.log(`tervex.mjs under Node: ${((performance.now() - started) / 1000).toFixed(3)} ms per size()`);

const server = await serve(site);
const base = `http://127.0.0.1:${server.address().port}`;
const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync'],
});
const firsts = [];
for (let i = 0; i < 7; ++i) {
    const context = await browser.newContext({ serviceWorkers: 'block' });
    const page = await context.newPage();
    await page.goto(`${base}/index.html`);
    await page.waitForSelector('body[data-first-result-ms]');
    firsts.push(Number(await page.getAttribute('body', 'data-first-result-ms')));
    await context.close();
}
console.log(`first result on screen: ${median(firsts).toFixed(0)} ms after the page was asked for (median of 7; goal < 300 ms)`);

const context = await browser.newContext({ serviceWorkers: 'block' });
const page = await context.newPage();
await page.goto(`${base}/index.html`);
await page.waitForSelector('body[data-ready="true"]');
const keystroke = await page.evaluate(() => {
    const input = document.getElementById('in-flow');
    const times = [];
    for (let i = 0; i < 300; ++i) {
        input.value = String(100 + (i % 400));
        const start = performance.now();
        input.dispatchEvent(new Event('input'));
        document.body.offsetHeight; // the layout the new figures need
        times.push(performance.now() - start);
    }
    times.sort((a, b) => a - b);
    return { median: times[150], worst: times[299] };
});
console.log(`sizing per keystroke: ${keystroke.median.toFixed(2)} ms median, ${keystroke.worst.toFixed(2)} ms worst (goal < 5 ms)`);
const core = await page.evaluate(async () => {
    const t = await (await import('./tervex.mjs')).load();
    const times = [];
    for (let i = 0; i < 300; ++i) {
        const start = performance.now();
        t.page({ units: 'metric', flow: String(100 + (i % 400)) });
        times.push(performance.now() - start);
    }
    times.sort((a, b) => a - b);
    return times[150];
});
console.log(`  of which the core (fields, sizing, JSON, chart): ${core.toFixed(2)} ms median`);

let csv = 'tag,units,flow,cold-pressure,outlet-normal\n';
for (let i = 0; i < 10000; ++i)
    csv += `V-${i},${i % 3 ? 'metric' : 'U.S.'},${20 + (i * 37) % 3000},${2 + (i % 9)},${40 + (i % 15)}\n`;
started = performance.now();
await page.setInputFiles('#schedule-file', { name: 'bench.csv', mimeType: 'text/csv', buffer: Buffer.from(csv) });
await page.waitForFunction(() => document.body.dataset.scheduleMs !== undefined);
await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve))));
const wall = performance.now() - started;
const inPage = await page.evaluate(() => Number(document.body.dataset.scheduleMs));
console.log(`10,000-valve schedule: ${inPage} ms sizing and table in the page, ${wall.toFixed(0)} ms until drawn (goal < 2000 ms)`);
await browser.close();
server.close();
