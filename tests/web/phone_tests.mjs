// The pages on a phone: a touch screen of 390 x 844 CSS pixels (and turned, 844 x 390), played by
// taps on the on-screen keys alone; the web app manifests and their icons; and an offline start
// from the service worker's copy, with a file the user had added kept in the browser's storage.
// Registered by page_tests.mjs, whose browser, server and helpers these share.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";

import { serveDirectory } from "./browser.mjs";

const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const phoneTurned = { ...phone, width: 844, height: 390 };

// Every key the programs need, by the names the headless scripts give them.
const neededKeys = [..."abcdefghijklmnopqrstuvwxyz", "space", "enter", "backspace", "esc", "tab", "up", "down", "left", "right",
  ...Array.from({ length: 10 }, (_, i) => `f${i + 1}`), "pgup", "pgdn", "home", "end"];

// The flag box and the letter cell of the letter card, where Type mode and the Speed test agree.
const flagBoxArea = [282, 66, 357, 104];
const letterCellArea = [375, 80, 391, 96];

export function definePhoneTests(t) {
  // A page in a browser context of its own (its own storage and service workers), closed with it.
  async function phonePage(program, viewport = phone, url = t.server().url) {
    const context = await t.browser().createBrowserContext();
    const page = await context.newPage();
    const close = page.close.bind(page);
    page.close = async () => {
      await close();
      await context.close();
    };
    await page.setViewport(viewport);
    await page.goto(`${url}/${program}.html`);
    await page.waitForFunction(() => window.hostPage && window.hostPage.module, { timeout: 30000 });
    await t.definePageHelpers(page);
    return page;
  }
  // Taps the on-screen key of each name, in turn.
  const tapKeys = (page) => async (...names) => {
    for (const name of names) {
      const key = await page.$(`#keys button[aria-label="${name}"]`);
      assert.ok(key, `no on-screen key ${name}`);
      await key.tap();
    }
  };
  // Where the page's parts are, in CSS pixels, and whether it scrolls.
  const pageLayout = (page) => page.evaluate(() => {
    const box = (e) => {
      const r = e.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    };
    const keys = document.getElementById("keys");
    return {
      scrollWidth: document.documentElement.scrollWidth, scrollHeight: document.documentElement.scrollHeight,
      width: innerWidth, height: innerHeight, screen: box(document.getElementById("screen")), keys: box(keys),
      keysShown: !keys.hidden,
      labels: [...keys.querySelectorAll("button")].map((b) => b.getAttribute("aria-label")),
      touchAction: getComputedStyle(document.getElementById("screen")).touchAction,
    };
  });

  test("on a phone the game's page fits, and a whole Type-mode round is played by taps on its keys", async () => {
    const native = t.nativeRun("phone_type", "hoistel", t.gameData, t.gameScript, 12);
    const page = await phonePage("hoistel");
    const layout = await pageLayout(page);
    assert.ok(layout.keysShown, "no on-screen keys on a touch screen");
    for (const name of neededKeys) assert.ok(layout.labels.includes(name), `no on-screen key named ${name}`);
    assert.ok(layout.scrollWidth <= layout.width && layout.scrollHeight <= layout.height, `the page scrolls: ${JSON.stringify(layout)}`);
    assert.ok(layout.screen.width >= layout.width - 1, `the picture is ${layout.screen.width} wide of ${layout.width}`);
    assert.ok(Math.abs(layout.screen.width * 3 - layout.screen.height * 4) < 4, "the picture is not 4:3");
    assert.ok(layout.screen.bottom <= layout.keys.top + 0.5, "the keys cover the picture");
    assert.equal(layout.touchAction, "none", "taps on the picture may zoom or scroll the page");
    const tap = tapKeys(page);
    await t.liveToTypeMode(page, native, (name) => tap(name));
    await tap("b");
    await t.waitForPicture(page, native, "type_b");
    await page.close();
  });

  test("on a turned phone the keys stand beside the picture, and a Speed test answer is tapped", async () => {
    // Every letter's card in Type mode, to know the flag the Speed test shows.
    const letters = "abcdefghijklmnopqrstuvwxyz";
    const cards = t.nativeRun("phone_cards", "hoistel", t.gameData,
      t.toTypeScript + [...letters].map((c) => `key ${c}\nwait 2500\nsnap card_${c}\n`).join(""), 80);
    const native = t.nativeRun("phone_speed", "hoistel", t.gameData, "wait 3500\nsnap title\nkey space\nwait 1900\nsnap look_card\nkey f4\nwait 300\nsnap mode_menu\n", 6);
    const page = await phonePage("hoistel", phoneTurned);
    const layout = await pageLayout(page);
    assert.ok(layout.keysShown && layout.keys.left >= layout.screen.right - 0.5, `the keys are not beside the picture: ${JSON.stringify(layout)}`);
    assert.ok(layout.scrollWidth <= layout.width && layout.scrollHeight <= layout.height, "the page scrolls");
    const tap = tapKeys(page);
    await t.waitForPicture(page, native, "title");
    await tap("space");
    await t.waitForPicture(page, native, "look_card", t.lookBarArea);
    await tap("f4");
    await t.waitForPicture(page, native, "mode_menu", t.modeMenuArea);
    await tap("down", "down", "enter");
    for (const c of letters) {
      await page.evaluate(async (c, url) => {
        window.expected = window.expected || {};
        window.expected["card_" + c] = await window.decodePng(url);
      }, c, "data:image/png;base64," + fs.readFileSync(path.join(cards, `card_${c}.png`)).toString("base64"));
    }
    // The letter whose flag the test shows, once it shows one.
    const shown = await page.waitForFunction((letters, area) => {
      const now = window.canvasPicture();
      return [...letters].find((c) => window.differences(now, window.expected["card_" + c], area).length === 0);
    }, { timeout: 15000, polling: 100 }, letters, flagBoxArea);
    const letter = await shown.jsonValue();
    await tap(letter);
    await page.waitForFunction((c, area) => window.differences(window.canvasPicture(), window.expected["card_" + c], area).length === 0,
      { timeout: 5000, polling: 50 }, letter, letterCellArea);
    await page.close();
  });

  test("on a phone a Messages fill-in is typed by taps", async () => {
    const script = "wait 3500\nsnap title\nkey space\nwait 1900\nsnap look_card\nkey f4\nwait 300\nsnap mode_menu\n" +
      "key down down down\nwait 100\nkey enter\nwait 800\nsnap prompt\nkey space\nwait 500\nsnap message\ntype engage\nwait 800\nsnap engage\n";
    const native = t.nativeRun("phone_messages", "hoistel", t.gameData, script, 12);
    const page = await phonePage("hoistel");
    const tap = tapKeys(page);
    await t.waitForPicture(page, native, "title");
    await tap("space");
    await t.waitForPicture(page, native, "look_card", t.lookBarArea);
    await tap("f4");
    await t.waitForPicture(page, native, "mode_menu", t.modeMenuArea);
    await tap("down", "down", "down", "enter");
    await t.waitForPicture(page, native, "prompt");
    await tap("space");
    await t.waitForPicture(page, native, "message");
    // The space after ENGAGE is filled in, and the frame stands on the T.
    await tap(..."engage");
    await t.waitForPicture(page, native, "engage");
    await page.close();
  });

  test("on a phone the viewer's library page is reached by taps", async () => {
    const native = t.nativeRun("phone_viewer", "psdisplay", t.samples, t.viewerScript, 5);
    const page = await phonePage("psdisplay");
    await t.waitForPicture(page, native, "selector");
    await tapKeys(page)("down", "enter");
    await t.waitForPicture(page, native, "library_page");
    await page.close();
  });

  test("each page has a web app manifest with its name, start page and icons of 192 and 512 pixels", async () => {
    const page = await t.browser().newPage();
    for (const program of ["hoistel", "psdisplay"]) {
      await page.goto(`${t.server().url}/${program}.html`);
      const manifest = await page.evaluate(async () => {
        const link = document.querySelector('link[rel="manifest"]');
        const url = new URL(link.getAttribute("href"), location.href);
        const m = await (await fetch(url)).json();
        const icons = [];
        for (const icon of m.icons) {
          const bitmap = await createImageBitmap(await (await fetch(new URL(icon.src, url))).blob());
          icons.push({ sizes: icon.sizes, type: icon.type, drawn: `${bitmap.width}x${bitmap.height}` });
        }
        return { name: m.name, short_name: m.short_name, display: m.display, start_url: m.start_url, icons };
      });
      assert.equal(manifest.short_name, program);
      assert.ok(manifest.name.startsWith(program + ": "), manifest.name);
      assert.equal(manifest.display, "standalone");
      assert.equal(manifest.start_url, `${program}.html`);
      assert.deepEqual(manifest.icons, ["192x192", "512x512"].map((s) => ({ sizes: s, type: "image/png", drawn: s })));
    }
    await page.close();
  });

  test("after one visit both pages start offline, the game with the message file the user added", async () => {
    // A server of its own, stopped for good before the offline visit.
    const online = await serveDirectory(t.webDir);
    const added = "SHIPS.FLG";
    const page = await phonePage("hoistel", phone, online.url);
    await page.evaluate(async (name) => {
      await window.hostPage.addFiles([new File(["SOS/Save our souls.\\r\\n"], name)]);
      await navigator.serviceWorker.ready;
    }, added);
    await page.goto(`${online.url}/psdisplay.html`);
    await page.waitForFunction(() => window.hostPage && window.hostPage.module, { timeout: 30000 });
    online.close();
    for (const program of ["psdisplay", "hoistel"]) {
      await page.goto(`${online.url}/${program}.html`);
      await page.waitForFunction(() => window.hostPage && window.hostPage.firstPictureMs !== null, { timeout: 30000 });
    }
    const kept = await page.evaluate((name) => {
      const FS = window.hostPage.module.FS;
      document.getElementById("files").click();
      const listed = [...document.querySelectorAll("#file-list li")].map((li) => li.textContent);
      return { bytes: new TextDecoder().decode(FS.readFile("/files/" + name)), listed };
    }, added);
    assert.equal(kept.bytes, "SOS/Save our souls.\\r\\n");
    assert.ok(kept.listed.some((text) => text.startsWith(added)), `the file list shows ${kept.listed}`);
    // Removed, it is gone after a reload too.
    const remove = await page.$(`#file-list button[aria-label="Remove ${added}"]`);
    assert.ok(remove, "no way to remove the added file");
    await remove.tap();
    await page.waitForFunction((name) => !document.querySelector(`#file-list button[aria-label="Remove ${name}"]`), { timeout: 5000 }, added);
    await page.reload();
    await page.waitForFunction(() => window.hostPage && window.hostPage.module, { timeout: 30000 });
    assert.equal(await page.evaluate((name) => window.hostPage.module.FS.analyzePath("/files/" + name).exists, added), false);
    await page.close();
  });

  test("a new build's service worker replaces the cache of the build before it", async () => {
    const copy = path.join(t.work, "web_rebuilt");
    fs.cpSync(t.webDir, copy, { recursive: true });
    const online = await serveDirectory(copy);
    const context = await t.browser().createBrowserContext();
    const page = await context.newPage();
    const cacheNames = () => page.evaluate(async () => (await caches.keys()).sort());
    await page.goto(`${online.url}/index.html`);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const before = await cacheNames();
    assert.equal(before.length, 1, `caches ${before}`);
    // The next build: one file changed, the pages finished again.
    fs.appendFileSync(path.join(copy, "index.html"), "<!-- rebuilt -->\n");
    execFileSync("python3", [path.join(t.sourceDir, "host/web/page/finish_pages.py"), copy, path.join(t.sourceDir, "host/web/page/sw.js.in")]);
    await page.reload();
    await page.waitForFunction(async (old) => {
      const names = await caches.keys();
      return names.length === 1 && names[0] !== old;
    }, { timeout: 10000, polling: 100 }, before[0]);
    await page.reload();
    assert.ok((await page.content()).includes("<!-- rebuilt -->"), "the page is still the old build's");
    await context.close();
    online.close();
  });
}
