"""The quality benchmark's textured photos beside the shared set: crops of camera
photos and texture photos from Debian packages, with a 2 % object, an 8 % region
touching a border and a scratch each, drawn by the shared mask generator.

usage: prepare_extra.py SHARED_SET1_DIR EXTRACTED_ROOT CACHE
EXTRACTED_ROOT holds the packages of extra_photos.json unpacked with dpkg -x.
Writes CACHE/<photo>.png and CACHE/masks/<photo>__<mask>.png."""
import json, os, sys
import cv2

set1, root, cache = sys.argv[1:4]
sys.path.insert(0, set1)
import gen_masks  # noqa: E402  (the shared generator: same shapes for the same names)

here = os.path.dirname(os.path.abspath(__file__))
where = {"python3-skimage": "usr/lib/python3/dist-packages/skimage/data",
         "lomiri-wallpapers-16.04": "usr/share/backgrounds"}
os.makedirs(os.path.join(cache, "masks"), exist_ok=True)
for p in json.load(open(os.path.join(here, "extra_photos.json"))):
    im = cv2.imread(os.path.join(root, where[p["package"]], p["source_file"]), cv2.IMREAD_COLOR)
    if im is None:
        sys.exit("cannot read " + p["source_file"])
    if "crop" in p:
        x, y, w, h = p["crop"]
        im = im[y:y + h, x:x + w]
    h, w = im.shape[:2]
    assert [w, h] == p["size"], (p["name"], w, h)
    cv2.imwrite(os.path.join(cache, p["name"] + ".png"), im)
    for mname, ms in p["masks"].items():
        rng = gen_masks.rng_for(p["name"], mname)
        if mname == "scratch":
            m, _ = gen_masks.draw_scratch(w, h, rng, ms["start"], ms["angle_deg"])
        else:
            m = gen_masks.draw_blob(w, h, rng, ms["center"], 0.02 if mname == "blob2" else 0.08)
        cv2.imwrite(os.path.join(cache, "masks", f"{p['name']}__{mname}.png"), m)
    print(p["name"], w, h)
