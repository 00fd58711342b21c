// Starts Debian's chromium for the page tests, as a phone: 390x844 CSS pixels at a device pixel ratio
// of 3, with touch. The browser is found on PATH (chromium) or named by TUMBLERUN_CHROMIUM; puppeteer-core
// never downloads one. The network of the test machines is closed, so everything that would call out
// (updates, sync, field trials) is switched off, and each browser gets a profile folder of its own.
import {execFileSync} from 'node:child_process';
import {mkdirSync, mkdtempSync} from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const kRoot = path.resolve(path.dirname(new URL(import.meta.url).pathname), '..', '..');
export const kArtefacts = path.join(kRoot, 'build', 'web-tests');

export const kPhone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

export function findChromium() {
  const named = process.env.TUMBLERUN_CHROMIUM;
  if (named) return named;
  for (const candidate of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${candidate}`], {encoding: 'utf8'}).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('chromium not found: install Debian\'s package chromium or set TUMBLERUN_CHROMIUM');
}

export function freshProfile(label) {
  mkdirSync(path.join(kArtefacts, 'profiles'), {recursive: true});
  return mkdtempSync(path.join(kArtefacts, 'profiles', `${label}-`));
}

export function chromiumArguments(userDataDir) {
  const args = [
    '--headless=new',
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
    '--disable-quic',
    '--no-default-browser-check',
    '--disable-dev-shm-usage',
    `--user-data-dir=${userDataDir}`,
    `--window-size=${kPhone.width},${kPhone.height}`,
  ];
  // Chromium's sandbox refuses to start as root; anyone else keeps it.
  if (typeof process.getuid === 'function' && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

export async function launch(userDataDir = freshProfile('browser'), extraArgs = []) {
  const browser = await puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    args: [...chromiumArguments(userDataDir), ...extraArgs],
    defaultViewport: kPhone,
    protocolTimeout: 120000,
  });
  browser.userDataDir = userDataDir;
  return browser;
}

// Kills the browser at once, the way a phone kills a browser it needs the memory of: no unload, no
// flush of anything the page has not made durable itself. The whole process group goes, so no renderer
// lingers on the profile.
export async function killHard(browser) {
  const child = browser.process();
  const closed = new Promise((resolve) => {
    if (child.exitCode !== null || child.signalCode !== null) resolve();
    else child.once('exit', resolve);
  });
  try {
    process.kill(-child.pid, 'SIGKILL');
  } catch {
    child.kill('SIGKILL');
  }
  await closed;
  browser.disconnect();
}
