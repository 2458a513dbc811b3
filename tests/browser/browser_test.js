// The game in a real browser: Debian's Chromium with software WebGL 2, driven by playwright-core.
//   node --test tests/browser/      (VELLARIA_WEB_BUILD: the built page, default build-web;
//                                    VELLARIA_SHOTS: where screenshots are kept, default BUILD/shots)
// Mouse and keys: Play through to level 1 in Arcade, back up to the plough with the arrow key and
// couple it from the keyboard, the canvas shows the game; the browser killed right after the store
// was written, and the page reloaded: the progress is still there. Touch: the pedal and the
// steering buttons held at once by two fingers, on a screen of twice the pixel density. Share:
// the text goes to the clipboard and the game says so in its good-news notice, as on the desktop.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { serve, launch, game, until, open, frameRate, decodePng, assertShowsTheGame } = require("./page_support.js");

const root = path.resolve(process.env.VELLARIA_WEB_BUILD || path.join(__dirname, "../../build-web"));
const shots = path.resolve(process.env.VELLARIA_SHOTS || path.join(root, "shots"));
fs.mkdirSync(shots, { recursive: true });
const shot = async (page, name) => {
  const png = await page.screenshot({ path: path.join(shots, name + ".png") });
  return png;
};

// Places on the 1280 x 720 layout of the menus (the same in CSS pixels at any pixel density).
const at = {
  agree: [790, 505], play: [640, 320], level1: [220, 230], selectTractor: [640, 640], arcade: [190, 385], start: [640, 640],
  instructionOk: [640, 272], leftButton: [110, 608], reversePedal: [1012, 612], share: [150, 500],
};
const paths = {
  privacy: "/MenuCanvas/PrivacyPanel",
  select: "/Canvas/ColorSelction/TractorSelection/Select",
  arcade: "/Canvas/ColorSelction/ColorSelction2/Mode/Arcade",
  instruction: "/Canvas/Instructions/Panel0",
  couple: "/Canvas/AttachButtons/AttachBtn0",
  mountedPlough: "/Tractor/Plough",
};

// Kills (SIGKILL) the browser process of the profile this test made: the one without a --type.
function killBrowser(profile) {
  let killed = 0;
  for (const pid of fs.readdirSync("/proc").filter((d) => /^\d+$/.test(d))) {
    let cmd;
    try {
      cmd = fs.readFileSync(`/proc/${pid}/cmdline`, "latin1").split("\0");
    } catch {
      continue;
    }
    if (cmd.includes(`--user-data-dir=${profile}`) && !cmd.some((a) => a.startsWith("--type="))) {
      process.kill(Number(pid), "SIGKILL");
      ++killed;
    }
  }
  assert.equal(killed, 1, "one browser process for the profile");
}

let server;
test.before(async () => {
  assert.ok(fs.existsSync(path.join(root, "vellaria.html")), `no page in ${root}: run bash scripts/web.sh`);
  server = await serve(root);
});
test.after(() => server && server.close());

// Through the menus to level 1 in Arcade; `press` taps or clicks at a place.
async function toLevel1(page, press) {
  // A first start asks about privacy before anything else.
  if ((await game.active(page, paths.privacy)) === 1) {
    await press(at.agree);
    await until(page, "the privacy question to close", async () => (await game.active(page, paths.privacy)) === 0);
  }
  await press(at.play);
  await until(page, "the level selection", async () => (await game.scene(page)) === "LevelSelection");
  await press(at.level1);
  await until(page, "the tractor choice", async () => (await game.active(page, paths.select)) === 1);
  await press(at.selectTractor);
  await until(page, "the play mode choice", async () => (await game.active(page, paths.arcade)) === 1);
  await press(at.arcade);
  await press(at.start);
  await until(page, "level 1", async () => (await game.scene(page)) === "Level1", 60000);
  await until(page, "the instructions", async () => (await game.active(page, paths.instruction)) === 1);
  await press(at.instructionOk);
  await until(page, "the instructions to close", async () => (await game.active(page, paths.instruction)) === 0);
}

test("mouse and keys: level 1 in Arcade, the plough coupled, progress kept across a kill and a reload", async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "vellaria-browser-"));
  let { context, page } = await launch(profile);
  try {
    await open(page, server.url);
    assertShowsTheGame(await shot(page, "menu"), "main menu");
    const click = async ([x, y]) => page.mouse.click(x, y);
    await toLevel1(page, click);
    // The game's sound plays through Web Audio (a browser lets it start at the first input; this
    // headless one allows it at once).
    assert.equal(await game.sound(page), "running");
    // Choosing the level and mode wrote the store; that write reached IndexedDB.
    await until(page, "the store written to IndexedDB", async () => (await game.flushes(page)) > 0);
    const chosen = await game.store(page);
    assert.equal(chosen.ints.LevelNumber, 1, JSON.stringify(chosen));
    assert.equal(chosen.ints.Simul, 0, JSON.stringify(chosen));

    // Back up to the plough with the arrow key until its coupling button shows.
    const start = await game.place(page, "/Tractor");
    await page.keyboard.down("ArrowDown");
    await until(page, "the coupling button", async () => (await game.active(page, paths.couple)) === 1, 20000);
    await page.keyboard.up("ArrowDown");
    const backed = await game.place(page, "/Tractor");
    assert.ok(Math.hypot(backed.x - start.x, backed.z - start.z) > 1, "the tractor moved back");
    assert.equal(await game.active(page, paths.mountedPlough), 0);
    // Couple it from the keyboard: Shift+Tab takes the focus backwards from nothing to the last
    // button of the screen, the coupling button at the bottom; Enter presses it.
    await page.keyboard.press("Shift+Tab");
    await page.waitForTimeout(300);
    await page.keyboard.press("Enter");
    await until(page, "the plough coupled", async () => (await game.active(page, paths.mountedPlough)) === 1, 10000);
    assert.equal(await game.active(page, paths.couple), 0, "the coupling button went away");
    await page.waitForTimeout(1500);
    assertShowsTheGame(await shot(page, "level1-coupled"), "level 1 with the plough coupled");
    const fps = await frameRate(page);
    console.log(`# level 1 in headless Chromium (software WebGL): ${fps.toFixed(1)} frames per second`);

    // The browser killed at once, no goodbye: what was written stays.
    killBrowser(profile);
    await context.close().catch(() => {});
    ({ context, page } = await launch(profile));
    await open(page, server.url);
    const afterKill = await game.store(page);
    assert.equal(afterKill.ints.LevelNumber, 1, JSON.stringify(afterKill));
    assert.equal(afterKill.ints.Simul, 0, JSON.stringify(afterKill));
    // And a reload keeps it as well.
    await page.reload();
    await open(page, server.url);
    assert.deepEqual(await game.store(page), afterKill);
    assertShowsTheGame(await shot(page, "menu-after-reload"), "main menu after the reload");

    // A second tab reads the saved game but leaves it to the first: it never writes it back.
    const second = await context.newPage();
    second.log = [];
    second.on("console", (m) => second.log.push(m.text()));
    await open(second, server.url);
    assert.deepEqual(await game.store(second), afterKill);
    assert.equal(await second.evaluate(() => Module.vellariaStoreHeld), false);
    assert.equal(await page.evaluate(() => Module.vellariaStoreHeld), true);
    await second.mouse.click(...at.play);
    await until(second, "the level selection in the second tab", async () => (await game.scene(second)) === "LevelSelection");
    await second.mouse.click(...at.level1);
    await second.waitForTimeout(1000);
    assert.equal(await game.flushes(second), 0, "the second tab wrote to IndexedDB");
    assert.ok(second.log.some((l) => l.includes("already open in another tab")), second.log.join("\n"));
  } finally {
    await context.close().catch(() => {});
  }
});

test("touch: two fingers steer and reverse at once; the canvas follows the pixel density", async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "vellaria-touch-"));
  const { context, page } = await launch(profile, { hasTouch: true, deviceScaleFactor: 2 });
  try {
    await open(page, server.url);
    const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height, innerWidth, innerHeight]);
    assert.deepEqual(size, [2560, 1440, 1280, 720], "drawing buffer at twice the CSS size");
    const cdp = await context.newCDPSession(page);
    const touch = (type, points) =>
      cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
    const tap = async ([x, y]) => {
      await touch("touchStart", [[x, y]]);
      await page.waitForTimeout(150);
      await touch("touchEnd", []);
      await page.waitForTimeout(150);
    };
    await toLevel1(page, tap);
    const start = await game.place(page, "/Tractor");
    // Reverse pedal and the left steering button held together for two seconds.
    await touch("touchStart", [at.reversePedal]);
    await touch("touchStart", [at.reversePedal, at.leftButton]);
    await page.waitForTimeout(2500);
    await shot(page, "touch-two-fingers");
    await touch("touchEnd", []);
    const end = await game.place(page, "/Tractor");
    const moved = Math.hypot(end.x - start.x, end.z - start.z);
    const turned = Math.abs(Math.atan2(start.fx * end.fz - start.fz * end.fx, start.fx * end.fx + start.fz * end.fz));
    assert.ok(moved > 1, `the tractor moved ${moved.toFixed(2)} m`);
    assert.ok(turned > 0.05, `the tractor turned ${turned.toFixed(3)} rad`);
    // It went backwards: against the way it faced.
    assert.ok((end.x - start.x) * start.fx + (end.z - start.z) * start.fz < 0, "it reversed");
  } finally {
    await context.close().catch(() => {});
  }
});

test("share: the text on the clipboard and a notice that says so, as on the desktop", async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "vellaria-share-"));
  const { context, page } = await launch(profile);
  try {
    await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: server.url });
    await open(page, server.url);
    if ((await game.active(page, paths.privacy)) === 1) {
      await page.mouse.click(...at.agree);
      await until(page, "the privacy question to close", async () => (await game.active(page, paths.privacy)) === 0);
    }
    await page.evaluate(() => navigator.clipboard.writeText("something else"));
    await page.mouse.click(...at.share);
    const copied = await until(page, "the shared text on the clipboard", async () => {
      const t = await page.evaluate(() => navigator.clipboard.readText());
      return t !== "something else" && t;
    }, 10000);
    assert.match(copied, /vellaria/, copied);
    // The notice under the top bar, on the blue of good news (the box right of its text).
    await page.waitForTimeout(300);
    const { width, rgb } = decodePng(await shot(page, "share-notice"));
    const i = (100 * width + 1120) * 3;
    const [r, g, b] = [rgb[i], rgb[i + 1], rgb[i + 2]];
    // (The menu there without it: the title's edge against the sky, 103 119 138.)
    assert.ok(r < 70 && b > r + 60 && b > g + 25, `the notice box is ${r} ${g} ${b}`);
  } finally {
    await context.close().catch(() => {});
  }
});
