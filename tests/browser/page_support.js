// What the browser tests share: a static server for the built page, Chromium driven by
// playwright-core (Debian's chromium on PATH, software WebGL 2), the game's state read through the
// page's hooks, and pixel statistics of screenshots.
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");
const zlib = require("node:zlib");
const { execFileSync } = require("node:child_process");
const { chromium } = require("playwright-core");

const kTypes = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                 ".data": "application/octet-stream", ".png": "image/png" };

// Serves `root` on 127.0.0.1 at a free port; resolves to { url, close }.
function serve(root) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://x").pathname);
    const file = path.join(root, path.normalize(name).replace(/^(\.\.[/\\])+/, ""));
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { "Content-Type": kTypes[path.extname(file)] || "application/octet-stream",
                         "Cache-Control": "no-store" });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}`, close: () => server.close() });
    });
  });
}

function chromiumPath() {
  const found = execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"]).toString().trim();
  assert.ok(found, "chromium is not on PATH");
  return found;
}

// A browser with a profile of its own (kept in `profile`, so a second launch finds the same
// IndexedDB). Options go to the page: viewport, deviceScaleFactor, hasTouch.
async function launch(profile, options = {}) {
  const args = ["--headless=new", "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--disable-gpu-sandbox", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--disable-quic"];
  // Chromium's sandbox refuses to start as root.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(), headless: false, args,
    viewport: { width: 1280, height: 720 }, ...options });
  const page = context.pages()[0] || (await context.newPage());
  page.log = [];
  page.on("console", (m) => page.log.push(m.text()));
  page.on("pageerror", (e) => page.log.push("page error: " + e.message));
  return { context, page };
}

// The game's state through the page's hooks.
const game = {
  frames: (page) => page.evaluate(() => Module.vellariaFrames || 0),
  // (The hooks answer once the game runs: until its first frame the module may not be ready.)
  scene: (page) => page.evaluate(() => (typeof Module !== "undefined" && Module.vellariaFrames ? UTF8ToString(Module._vellaria_active_scene()) : "")),
  active: (page, p) => page.evaluate((p) => Module.ccall("vellaria_object_active", "number", ["string"], [p]), p),
  place: async (page, p) => {
    const text = await page.evaluate((p) => Module.ccall("vellaria_object_place", "string", ["string"], [p]), p);
    assert.ok(text, `no object ${p}`);
    const [x, y, z, fx, fz] = text.split(" ").map(Number);
    return { x, y, z, fx, fz };
  },
  flushes: (page) => page.evaluate(() => Module.vellariaFlushes || 0),
  // The state of the page's Web Audio output ("none" when the game opened none).
  sound: (page) => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none")),
  // The store as the game keeps it in IndexedDB, read back through the page's file system.
  store: (page) => page.evaluate(() => JSON.parse(FS.readFile("/vellaria/data/vellaria/prefs.json", { encoding: "utf8" }))),
};

// Polls `probe` until it returns a truthy value; fails naming `what` after `ms`.
async function until(page, what, probe, ms = 30000) {
  const end = Date.now() + ms;
  for (;;) {
    const v = await probe();
    if (v) return v;
    if (Date.now() > end) assert.fail(`timed out waiting for ${what}; the page said:\n${page.log.slice(-20).join("\n")}`);
    await page.waitForTimeout(100);
  }
}

async function open(page, url) {
  await page.goto(url + "/vellaria.html");
  await until(page, "the main menu", async () => (await game.scene(page)) === "Main" && (await game.frames(page)) > 5, 90000);
}

// Frames per second the page runs at over `ms`.
async function frameRate(page, ms = 5000) {
  const a = await page.evaluate(() => [Module.vellariaFrames, performance.now()]);
  await page.waitForTimeout(ms);
  const b = await page.evaluate(() => [Module.vellariaFrames, performance.now()]);
  return ((b[0] - a[0]) * 1000) / (b[1] - a[1]);
}

// ---- PNG screenshots: decoded (8-bit RGB or RGBA, not interlaced) for pixel statistics.
function decodePng(buf) {
  assert.equal(buf.toString("latin1", 1, 4), "PNG");
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), type = buf.toString("latin1", pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === "IHDR") {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      assert.equal(data[8], 8, "8-bit PNG");
      assert.equal(data[12], 0, "not interlaced");
      channels = { 2: 3, 6: 4 }[data[9]];
      assert.ok(channels, "RGB or RGBA PNG");
    } else if (type === "IDAT") idat.push(data);
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, out = Buffer.alloc(width * height * 3);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const f = raw[y * (stride + 1)], line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let p = 0;
      if (f === 1) p = a;
      else if (f === 2) p = b;
      else if (f === 3) p = (a + b) >> 1;
      else if (f === 4) {
        const q = a + b - c, pa = Math.abs(q - a), pb = Math.abs(q - b), pc = Math.abs(q - c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + p) & 255;
    }
    for (let x = 0; x < width; ++x)
      for (let k = 0; k < 3; ++k) out[(y * width + x) * 3 + k] = line[x * channels + k];
    prev = line;
  }
  return { width, height, rgb: out };
}

// Statistics of a picture: distinct colours (to 4 bits a channel), the share of the most common
// one, the spread of brightness, and the share of pixels where green or brown ground shows.
function pixelStats({ width, height, rgb }) {
  const counts = new Map();
  let sum = 0, sum2 = 0, ground = 0;
  const n = width * height;
  for (let i = 0; i < n; ++i) {
    const r = rgb[i * 3], g = rgb[i * 3 + 1], b = rgb[i * 3 + 2];
    const key = ((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4);
    counts.set(key, (counts.get(key) || 0) + 1);
    const l = 0.299 * r + 0.587 * g + 0.114 * b;
    sum += l;
    sum2 += l * l;
    if ((g > r + 15 && g > b + 15) || (r > b + 30 && g > b + 10 && r > 90)) ++ground;
  }
  const mean = sum / n;
  return { colours: counts.size, topShare: Math.max(...counts.values()) / n,
           brightnessSpread: Math.sqrt(Math.max(0, sum2 / n - mean * mean)), groundShare: ground / n };
}

// Fails unless the screenshot shows a drawn scene: many colours, none filling the picture, light
// and shade, and ground in view.
function assertShowsTheGame(png, what) {
  const s = pixelStats(decodePng(png));
  const text = `${what}: ${JSON.stringify(s)}`;
  assert.ok(s.colours >= 60, `too few colours, ${text}`);
  assert.ok(s.topShare < 0.6, `one colour fills the canvas, ${text}`);
  assert.ok(s.brightnessSpread > 12, `no light and shade, ${text}`);
  assert.ok(s.groundShare > 0.15, `no ground in view, ${text}`);
  return s;
}

module.exports = { serve, launch, game, until, open, frameRate, decodePng, pixelStats, assertShowsTheGame };
