// Compares two PNG pictures inside the browser page (its canvas decodes them): the share of pixels with
// a colour channel further apart than the threshold, against the golden tolerance of the desktop tests.
import fs from 'node:fs';

// Antialiased edges and glyphs may differ a little between GL drivers; layout changes do not.
export const GOLDEN_TOLERANCE = { channelThreshold: 24, maxDifferingFraction: 0.004 };

export async function comparePictures(page, fileA, fileB, tolerance = GOLDEN_TOLERANCE) {
  const a = 'data:image/png;base64,' + fs.readFileSync(fileA).toString('base64');
  const b = 'data:image/png;base64,' + fs.readFileSync(fileB).toString('base64');
  return page.evaluate(async (srcA, srcB, threshold, maxFraction) => {
    async function pixels(src) {
      const image = new Image();
      image.src = src;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.naturalWidth;
      canvas.height = image.naturalHeight;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, canvas.width, canvas.height);
    }
    let first, second;
    try {
      [first, second] = [await pixels(srcA), await pixels(srcB)];
    } catch (e) {
      return { passed: false, message: 'a picture could not be decoded: ' + e };
    }
    if (first.width !== second.width || first.height !== second.height) {
      return { passed: false, message: `sizes differ: ${first.width}x${first.height} and ${second.width}x${second.height}` };
    }
    let differing = 0;
    const p = first.data, q = second.data;
    for (let i = 0; i < p.length; i += 4) {
      if (Math.abs(p[i] - q[i]) > threshold || Math.abs(p[i + 1] - q[i + 1]) > threshold ||
          Math.abs(p[i + 2] - q[i + 2]) > threshold || Math.abs(p[i + 3] - q[i + 3]) > threshold) {
        differing += 1;
      }
    }
    const fraction = differing / (first.width * first.height);
    return { passed: fraction <= maxFraction, message: `${(fraction * 100).toFixed(3)}% of the pixels differ` };
  }, a, b, tolerance.channelThreshold, tolerance.maxDifferingFraction);
}
