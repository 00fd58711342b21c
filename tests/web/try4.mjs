import {launch} from './browser.mjs';
import {serve} from './server.mjs';
import {openGame, status, screenshot} from './game.mjs';
const s = await serve('/tmp/realweb');
const b = await launch();
const g = await openGame(b, s.url, '');
for (let i = 0; i < 10; ++i) { await new Promise(r => setTimeout(r, 1000)); const st = await status(g.page).catch(e => String(e)); console.log(JSON.stringify(st)); if (st.frame > 60) break; }
console.log(await g.page.evaluate(() => window.tumblerun.timings));
console.log(g.problems, g.lines.slice(0, 20));
await screenshot(g.page, 'real-menu');
await b.close(); await s.close();
