#!/usr/bin/env python3
"""Checks a title's web edition in headless Chromium, driven through its WebDriver.

    python3 web-edition.py PAGE.html SPONSOR_URL SHOTS_PREFIX

The page holds no script and loads nothing from elsewhere, parses without an error, and shows
as the program does: at 1280x800 the ten links in two columns above the sky-blue strip, the
sponsor link (lime) at its left and the About link (aqua) at its right, the first article
below with its link yellow; clicks on link 7, About and link 4 show their pages, the clicked
article link yellow (read from the screenshot's pixels). The whole run is made twice, with
page scripts on and off: the page holds none, so both must agree. At 360x740 there is one
column and nothing is wider than the screen. Screenshots go to SHOTS_PREFIX-1280.png and -360.png.
Exit status 77 when Chromium, its driver or Selenium is missing.
"""
import html.parser
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

SKIP = 77
YELLOW, SKY, LIME, AQUA = (255, 255, 0), (0xA6, 0xCA, 0xF0), (0, 255, 0), (0, 255, 255)
failures = []


def check(ok, what):
    print(("ok: " if ok else "FAILED: ") + what)
    if not ok:
        failures.append(what)


def decode_png(data):
    """The pixels of an 8-bit RGB or RGBA PNG, as rows of (r, g, b) tuples."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, "unexpected PNG form"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, bpp = zlib.decompress(idat), 3 if colour == 2 else 4
    stride, rows, prev = width * bpp, [], bytearray(width * bpp)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(width)])
        prev = line
    return rows


def share(pixels, rect, colour):
    """The share of the pixels inside rect (x, y, width, height) that are exactly colour."""
    x0, y0, w, h = (int(round(v)) for v in rect)
    inside = [pixels[y][x] for y in range(max(y0, 0), min(y0 + h, len(pixels)))
              for x in range(max(x0, 0), min(x0 + w, len(pixels[0])))]
    return sum(1 for p in inside if p == colour) / max(len(inside), 1)


class Sources(html.parser.HTMLParser):
    """Every address the page names, and its elements."""

    def __init__(self):
        super().__init__()
        self.addresses, self.tags = [], set()

    def handle_starttag(self, tag, attrs):
        self.tags.add(tag)
        for name, value in attrs:
            if name in ("href", "src", "srcset", "action", "poster", "data"):
                self.addresses.append((tag, name, value or ""))


def static_checks(path, sponsor):
    text = open(path, encoding="utf-8").read()
    page = Sources()
    page.feed(text)
    check("script" not in page.tags and "<script" not in text.lower(), "the page holds no script")
    outside = [a for a in page.addresses
               if not (a[2].startswith("#") or a[2].startswith("data:")
                       or (a[0] == "a" and a[1] == "href"))]
    check(not outside, "the page loads nothing from elsewhere (%s)" % (outside or "only links and data: addresses"))
    check("url(" not in text and "@import" not in text and "@font-face" not in text,
          "its style sheet names no file or font")
    links = [a[2] for a in page.addresses if a[0] == "a"]
    check(sponsor in links, "the sponsor link's target is " + sponsor)
    check("“" in text or "’" in text, "the typographic quotes are kept in UTF-8")
    try:
        import html5lib
    except ImportError:
        check(False, "python3-html5lib is installed (bash scripts/setup.sh)")
        return
    parser = html5lib.HTMLParser(strict=False)
    parser.parse(text)
    errors = [str(e) for e in parser.errors]
    check(not errors, "html5lib parses it as HTML without an error %s" % (errors[:3] or ""))
    if shutil.which("tidy"):
        run = subprocess.run(["tidy", "-q", "-e", path], capture_output=True, text=True)
        check(run.returncode == 0 and not run.stderr.strip(),
              "tidy finds no error or warning %s" % run.stderr.strip()[:300])
    else:
        check(False, "tidy is installed (bash scripts/setup.sh)")


def chromium_flags(profile):
    flags = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", "--disable-quic", "--hide-scrollbars",
             "--user-data-dir=" + profile]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        flags.append("--no-sandbox")  # Chromium does not start as root without it
    return flags


def session(webdriver, Service, By, chromium, driver, url, sponsor, shots, scripts):
    """The checks in one browser, with page scripts on or off."""
    mode = "scripts on" if scripts else "scripts off"
    print("-- Chromium, " + mode)
    options = webdriver.ChromeOptions()
    options.binary_location = chromium
    for flag in chromium_flags(tempfile.mkdtemp(prefix="web-edition-")):
        options.add_argument(flag)
    if not scripts:
        options.add_experimental_option("prefs", {"profile.managed_default_content_settings.javascript": 2})
    browser = webdriver.Chrome(service=Service(driver), options=options)
    try:
        def viewport(width, height, mobile):
            browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": width, "height": height, "deviceScaleFactor": 1, "mobile": mobile})

        def rect(element_id):
            r = browser.find_element(By.ID, element_id).rect
            return (r["x"], r["y"], r["width"], r["height"])

        def pixels():
            return decode_png(browser.get_screenshot_as_png())

        def shown():
            return [s.get_attribute("id") for s in browser.find_elements(By.CSS_SELECTOR, "section.page")
                    if s.is_displayed()]

        def yellow_links(shot):
            return [n for n in range(1, 11) if share(shot, rect("link-%d" % n), YELLOW) > 0.3]

        # A page's own script would change this text; with scripts off it stays.
        browser.get("data:text/html,<title>t</title><p id=probe>off</p>"
                    "<script>document.getElementById('probe').textContent='on'</script>")
        check(browser.find_element(By.ID, "probe").text == ("on" if scripts else "off"),
              "the browser runs page scripts: %s" % scripts)

        viewport(1280, 800, False)
        browser.get(url)
        shot = pixels()
        check(browser.title == browser.find_element(By.TAG_NAME, "h1").get_attribute("textContent"),
              "the window title is the page's title: " + browser.title)
        lefts = sorted({round(rect("link-%d" % n)[0]) for n in range(1, 11)})
        check(len(lefts) == 2 and all(round(rect("link-%d" % n)[0]) == lefts[0] for n in range(1, 6)),
              "at 1280 pixels the links are in two columns, 1 to 5 and 6 to 10 (left edges %s)" % lefts)
        check(shown() == ["article-1"] and yellow_links(shot) == [1],
              "at first article 1 shows and its link is yellow (%s, yellow %s)" % (shown(), yellow_links(shot)))
        strip = rect("sponsor")
        about = rect("link-about")
        check(share(shot, strip, LIME) > 0.3, "the sponsor link is lime")
        check(share(shot, about, AQUA) > 0.3, "the About link is aqua")
        check(abs(about[0] + about[2] - 1280) <= 1 and strip[0] < 20,
              "the sponsor link is at the strip's left, the About link at its right (%s, %s)" % (strip, about))
        gap = (strip[0] + strip[2] + 10, about[1], 50, about[3])
        check(share(shot, gap, SKY) > 0.9, "the strip between them is sky blue (#a6caf0)")
        check(browser.find_element(By.ID, "sponsor").get_attribute("href") == sponsor,
              "the sponsor link opens " + sponsor)

        for target, page, yellow in (("link-7", "article-7", [7]), ("link-about", "about", []),
                                     ("link-4", "article-4", [4])):
            browser.find_element(By.ID, target).click()
            shot = pixels()
            check(browser.current_url == url + "#" + page and shown() == [page] and yellow_links(shot) == yellow,
                  "a click on %s shows %s, yellow links %s (shown %s, yellow %s)"
                  % (target, page, yellow, shown(), yellow_links(shot)))
            if page == "article-7" and scripts:
                open(shots + "-1280.png", "wb").write(browser.get_screenshot_as_png())
            if page == "about":
                site = browser.find_element(By.ID, "publisher-site").get_attribute("href")
                mail = browser.find_element(By.ID, "publisher-mail").get_attribute("href")
                check(site == "http://www.example.com/index2.php?ref=reader" and mail == "mailto:books@example.com",
                      "the About page's links open the publisher's site and mail (%s, %s)" % (site, mail))
                check(share(shot, rect("about"), YELLOW) > 0.05, "the About page's invitation is on yellow")

        viewport(360, 740, True)
        browser.get(url)
        if scripts:
            open(shots + "-360.png", "wb").write(browser.get_screenshot_as_png())
        browser.get(url + "#article-2")
        width = browser.find_element(By.TAG_NAME, "html").get_property("scrollWidth")
        check(width <= 360, "at 360 pixels nothing is wider than the screen (%d)" % width)
        lefts = {round(rect("link-%d" % n)[0]) for n in range(1, 11)}
        tops = [rect("link-%d" % n)[1] for n in range(1, 11)]
        check(len(lefts) == 1 and tops == sorted(tops), "at 360 pixels the links are one column, in order")
        paragraph = browser.find_element(By.CSS_SELECTOR, "#article-2 p").rect
        check(paragraph["x"] >= 0 and paragraph["x"] + paragraph["width"] <= 360,
              "the text reflows to the screen's width")
        check(shown() == ["article-2"], "at 360 pixels #article-2 shows article 2")
    finally:
        browser.quit()


def main():
    path, sponsor, shots = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3]
    static_checks(path, sponsor)
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    driver = shutil.which("chromedriver")
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        from selenium.webdriver.common.by import By
    except ImportError:
        webdriver = None
    if not chromium or not driver or webdriver is None:
        print("SKIPPED: needs chromium, chromedriver and python3-selenium (bash scripts/setup.sh)")
        return SKIP if not failures else 1

    url = "file://" + path
    for scripts in (True, False):
        session(webdriver, Service, By, chromium, driver, url, sponsor, shots, scripts)
    print("%d failed" % len(failures) if failures else "all passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
