// What every browser test file shares: the staged build served on a loopback port, and the folder the
// build is read from (TUMBLERUN_WEB_DIR, else build/web).
import {existsSync} from 'node:fs';
import path from 'node:path';
import {kRoot} from './browser.mjs';
import {serve} from './server.mjs';

export const kWebDir = path.resolve(process.env.TUMBLERUN_WEB_DIR || path.join(kRoot, 'build', 'web'));

export async function serveBuild(port = 0) {
  if (!existsSync(path.join(kWebDir, 'build.json'))) {
    throw new Error(`${kWebDir} holds no staged build: run scripts/web --no-serve first`);
  }
  return serve(kWebDir, port);
}
