// Plays the browser build in headless Chromium, as a phone would show it: the page loads, the main
// menu comes up in the browser's language, a tap starts a new game and the intro plays, and a saved
// game survives a reload, also when the page is closed while the save is still being stored.
//
//   node play.mjs BUILD_DIR OUT_DIR        (exit 0 passed, 1 failed; figures on stdout)
import { chromium } from 'playwright-core';
import { execSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const [buildDir, outDir] = process.argv.slice(2);
if (!buildDir || !outDir) {
  console.error('usage: node play.mjs BUILD_DIR OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.svg': 'image/svg+xml', '.png': 'image/png' };
const server = http.createServer((request, response) => {
  const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
  const file = path.resolve(buildDir, '.' + (name === '/' ? '/index.html' : name));
  if (!file.startsWith(path.resolve(buildDir)) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(response);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/`;

// Chromium from the PATH (Debian's package) or from TURF_CHROMIUM.
const executablePath = process.env.TURF_CHROMIUM || execSync('command -v chromium', { encoding: 'utf8' }).trim();
const browser = await chromium.launch({
  executablePath,
  headless: true,
  args: ['--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
         '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
});

const failures = [];
const figures = {};
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

// A phone: 390 x 844 points at 3 pixels a point, touch, French.
const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                           isMobile: true, hasTouch: true, locale: 'fr-FR' });
const page = await context.newPage();
const log = [];
page.on('console', (message) => log.push(message.text()));
page.on('pageerror', (error) => log.push('page error: ' + error.message));

const game = {
  screen: () => page.evaluate(() => window.Module && Module.calledRun ? Module.ccall('turf_active_screen', 'string') : ''),
  language: () => page.evaluate(() => Module.ccall('turf_language', 'string')),
  day: () => page.evaluate(() => Module.ccall('turf_game_day', 'number')),
  save: (day) => page.evaluate((d) => Module.ccall('turf_test_save', 'number', ['number'], [d]), day),
  stored: () => page.evaluate(() => Module.turfStorageIdle()),
  surfaceHeight: () => page.evaluate(() => Module.ccall('turf_surface_height', 'number')),
  // The state of the page's sound: 'running' once it plays, 'suspended' until the browser allows it.
  sound: () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : 'none'),
  async waitFor(screen, seconds) {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      if ((await this.screen()) === screen) return true;
      await page.waitForTimeout(100);
    }
    return false;
  },
  async waitStored() {
    for (let i = 0; i < 100 && !(await this.stored()); ++i) await page.waitForTimeout(50);
    return this.stored();
  },
  // Taps the node as a finger would, where the game draws it.
  async tap(node) {
    const where = await page.evaluate((n) => Module.ccall('turf_where', 'string', ['string'], [n]), node);
    if (where.startsWith('error')) return where;
    const [x, y] = where.split(',').map(Number);
    await page.touchscreen.tap(x, y);
    await page.waitForTimeout(150);
    return '';
  },
  async canTap(node) {
    return !(await page.evaluate((n) => Module.ccall('turf_where', 'string', ['string'], [n]), node)).startsWith('error');
  },
};

async function open() {
  const start = Date.now();
  await page.goto(url);
  const menu = await game.waitFor('MainMenu', 60);
  // The menu's first frame: the next repaint after the menu became the screen.
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
  return { menu, seconds: (Date.now() - start) / 1000 };
}

try {
  const first = await open();
  check(first.menu, 'the page loads and the main menu comes up');
  figures['page load to the main menu (s)'] = first.seconds.toFixed(2);
  check((await game.language()) === 'FR', 'the menu speaks the browser\'s language (French)');
  await page.screenshot({ path: path.join(outDir, 'main_menu.png') });
  // 844 points high at 390 wide is taller than 9:16: the screens grow to fill it instead of barring it.
  const height = await game.surfaceHeight();
  check(height >= 2330 && height <= 2340, `the screens fill the tall page (surface ${height} units high)`);
  // Headless Chromium lets a page play sound at once; a phone's browser holds it until a tap. Hold
  // it as a phone would, so the tap below must bring it back.
  await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.suspend());
  const before = await game.sound();
  check(before === 'suspended', `the sound waits for a tap (${before})`);

  check((await game.tap('NewGameButton')) === '', 'a tap on New game reaches the button');
  let sound = await game.sound();
  for (let i = 0; i < 20 && sound !== 'running'; ++i) {
    await page.waitForTimeout(100);
    sound = await game.sound();
  }
  check(sound === 'running', `the sound plays after the first tap (was ${before}, now ${sound})`);
  check(await game.waitFor('GameIntro', 5), 'the intro starts');
  // Frame times while the intro pans: the page's repaint intervals over three seconds.
  const frames = await page.evaluate(() => new Promise((resolve) => {
    const times = [];
    let last = performance.now();
    const end = last + 3000;
    function step(now) {
      times.push(now - last);
      last = now;
      if (now < end) requestAnimationFrame(step); else resolve(times);
    }
    requestAnimationFrame(step);
  }));
  frames.sort((a, b) => a - b);
  figures['intro pan frame time p50 / p99 (ms)'] =
    `${frames[Math.floor(frames.length * 0.5)].toFixed(1)} / ${frames[Math.floor(frames.length * 0.99)].toFixed(1)}`;
  await page.screenshot({ path: path.join(outDir, 'intro.png') });
  const memory = await page.evaluate(() => ({ heap: Module.HEAPU8.length,
                                              js: performance.memory ? performance.memory.usedJSHeapSize : 0 }));
  figures['page memory: wasm heap / JS heap (MB)'] = `${(memory.heap / 1048576).toFixed(0)} / ${(memory.js / 1048576).toFixed(0)}`;

  // A save, stored, survives a reload and is continued.
  check((await game.save(5)) === 1, 'the game saves in the browser');
  check(await game.waitStored(), 'the save is stored in the browser');
  let again = await open();
  check(again.menu && (await game.canTap('ContinueGameButton')), 'after a reload the menu offers to continue');
  await game.tap('ContinueGameButton');
  check(await game.waitFor('APRecap', 10), 'continue resumes at the chapter recap');
  check((await game.day()) === 5, 'the continued game is the saved one');
  await page.screenshot({ path: path.join(outDir, 'continued.png') });

  // A page closed while a save is still being stored keeps the save before it.
  await page.evaluate(() => { Module.turfStorage.hold = true; });
  check((await game.save(9)) === 1, 'a second save is written while storing is held');
  again = await open();
  await game.tap('ContinueGameButton');
  check((await game.waitFor('APRecap', 10)) && (await game.day()) === 5,
        'closed during the second save, the page still continues the first one');
} catch (error) {
  failures.push(String(error && error.stack || error));
  console.log('FAIL ' + error);
} finally {
  for (const [name, value] of Object.entries(figures)) console.log(`figure: ${name}: ${value}`);
  let size = 0;
  for (const file of fs.readdirSync(buildDir)) {
    const stat = fs.statSync(path.join(buildDir, file));
    if (stat.isFile() && /\.(html|js|wasm|data|svg|png)$/.test(file)) size += stat.size;
  }
  console.log(`figure: download size (MB): ${(size / 1048576).toFixed(1)}`);
  fs.writeFileSync(path.join(outDir, 'console.log'), log.join('\n') + '\n');
  await browser.close();
  server.close();
}
if (failures.length) {
  console.log(`web test: ${failures.length} failed; the page's console is in ${path.join(outDir, 'console.log')}`);
  process.exit(1);
}
console.log('web test: passed');
