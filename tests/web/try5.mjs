import {launch, freshProfile} from './browser.mjs';
import {serve} from './server.mjs';
const s = await serve(process.argv[2]);
for (let i = 0; i < 2; ++i) {
const b = await launch(freshProfile('t'));
const p = (await b.pages())[0];
await p.goto(s.url);
await new Promise(r => setTimeout(r, 4000));
console.log(JSON.stringify(await p.evaluate(() => ({t: window.tumblerun.timings, nav: [performance.getEntriesByType('navigation')[0]].map(n => [n.responseEnd, n.domInteractive, n.domContentLoadedEventStart].map(Math.round)), res: performance.getEntriesByType('resource').map(r => [r.name.split('/').pop(), Math.round(r.startTime), Math.round(r.responseEnd)])}))));
await b.close();
}
await s.close();
