import { Browser } from './browser.mjs';
import { serve } from '../../web/serve.mjs';
const server = await serve(process.argv[2], {});
const browser = await Browser.launch();
try {
  const page = await browser.newPage();
  const url = `http://127.0.0.1:${server.address().port}/${process.argv[3] || ''}`;
  await page.navigate(url);
  await new Promise((r) => setTimeout(r, Number(process.argv[4] || 8000)));
  for (const l of page.console) console.log(l.type, l.text);
  console.log(JSON.stringify(await page.evaluate('JSON.stringify(window.torvane)')));
  require_fs: {
    const fs = await import('node:fs');
    fs.writeFileSync('/tmp/web-smoke.png', await page.screenshot());
  }
} finally {
  await browser.close();
  server.close();
}
