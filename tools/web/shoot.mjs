// Pictures of the web page at a phone's size, for looking at: a series of screenshots while the game runs.
// Usage: node tools/web/shoot.mjs SITE_FOLDER 'QUERY' OUT_PREFIX [EVERY_SECONDS] [COUNT] [WIDTHxHEIGHT]
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const puppeteer = createRequire(path.join(here, '../../tests/web/package.json'))('puppeteer-core');
const [site, query, prefix, every = '5', count = '1', size = '390x844'] = process.argv.slice(2);
const [width, height] = size.split('x').map(Number);
const { server, url } = await startServer(site, 0);
const browser = await puppeteer.launch({
  executablePath: process.env.VORTA_CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--disable-gpu',
    ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])],
});
try {
  const page = await browser.newPage();
  await page.emulate({ viewport: { width, height, deviceScaleFactor: 1, isMobile: true, hasTouch: true }, userAgent: await browser.userAgent() });
  await page.goto(`${url}?${query}`, { waitUntil: 'load' });
  for (let i = 1; i <= Number(count); i += 1) {
    await new Promise((resolve) => setTimeout(resolve, Number(every) * 1000));
    await page.screenshot({ path: `${prefix}-${String(i).padStart(2, '0')}.png` });
  }
  const state = await page.evaluate(() => ({ state: window.vorta.state, errors: window.vorta.errors }));
  console.log(JSON.stringify(state));
} finally {
  await browser.close();
  server.close();
}
