import puppeteer from 'puppeteer-core';
import { startServer } from '../../tools/web/serve.mjs';
const [site, query, out, waitMs] = process.argv.slice(2);
const { server, url } = await startServer(site, 0);
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true,
  args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--disable-gpu', '--no-sandbox'] });
const page = await browser.newPage();
await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true }, userAgent: await browser.userAgent() });
page.on('console', (m) => console.log('console:', m.text()));
await page.goto(url + '?' + (query || ''), { waitUntil: 'load' });
await new Promise((r) => setTimeout(r, Number(waitMs || 15000)));
await page.screenshot({ path: out });
console.log(JSON.stringify(await page.evaluate(() => ({ state: window.vorta.state, errors: window.vorta.errors }))));
await browser.close(); server.close();
