#!/usr/bin/python3
"""Drives headless Chromium over a help site served by lighttpd: the Synch
frameset, the "Where Am I?" button, the Expand and Contract links of the product
view, the search form, and pages whose request values must stay text.

Usage: browse_help.py BASE_URL PAGE_A START GUIDE
(BASE_URL such as http://127.0.0.1:8080; the others are record numbers of the
product's navigation file.) Exit status 0 when every check holds."""

import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support import expected_conditions
from selenium.webdriver.support.ui import WebDriverWait

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def main():
    base, page_a, start, guide = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
    cgi = base + "/cgi-bin/zvqwebx.exe/en_us/prod/"
    profile = tempfile.TemporaryDirectory(prefix="helpchrome_")
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--no-first-run",
                 "--user-data-dir=" + profile.name):
        options.add_argument(flag)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.set_page_load_timeout(30)
    wait = WebDriverWait(driver, 15)
    try:
        # The Synch frameset loads its three frames from the CGI.
        driver.get(cgi + "Synch/%s/comp/dir/a.htm" % page_a)
        frames = {f.get_attribute("name"): f for f in driver.find_elements(By.TAG_NAME, "frame")}
        check(sorted(frames) == ["banner", "content", "nav"], "three frames: %s" % sorted(frames))
        def in_frame(name, locator):
            # The frames load on their own: wait for the element in each.
            driver.switch_to.default_content()
            wait.until(expected_conditions.frame_to_be_available_and_switch_to_it((By.NAME, name)))
            wait.until(expected_conditions.presence_of_element_located(locator))
            return driver.find_elements(*locator)

        strong = [e.get_attribute("textContent").strip() for e in in_frame("nav", (By.TAG_NAME, "strong"))]
        check(strong == ["Page A"], "current entry in <strong>: %s" % strong)
        h1 = [e.get_attribute("textContent").strip() for e in in_frame("content", (By.TAG_NAME, "h1"))]
        check(h1 == ["Page A"], "content frame: %s" % h1)
        body = [e.get_attribute("textContent").strip() for e in in_frame("banner", (By.TAG_NAME, "body"))]
        check(body == ["Banner"], "banner frame: %s" % body)
        driver.switch_to.default_content()

        # "Where Am I?" in a served page opens Synch in the top window.
        driver.get(cgi + "Extract/0/comp1/start.htm")
        driver.find_element(By.CSS_SELECTOR, "img[alt='Where Am I?']").click()
        wait.until(expected_conditions.url_contains("/Synch/"))
        check("/Synch/%s/comp1/start.htm" % start in driver.current_url, "synch address " + driver.current_url)
        check(len(driver.find_elements(By.TAG_NAME, "frame")) == 3, "synch frameset after the button")

        # Contract and Expand links of the product view navigate.
        driver.get(cgi + "Expand/%s/0" % start)
        driver.find_element(By.CSS_SELECTOR, "img[alt='Contract']").click()
        wait.until(expected_conditions.url_contains("/Expand/0/0"))
        check(not driver.find_elements(By.CSS_SELECTOR, "img[alt='Contract']"), "contracted view")
        expand = driver.find_elements(By.CSS_SELECTOR, "img[alt='Expand']")
        check(len(expand) >= 1, "an Expand link in the contracted view")
        if expand:
            expand[0].click()
            wait.until(expected_conditions.url_contains("/Expand/%s/0" % guide))
            check("Start" in driver.page_source, "expanded view shows the children")

        # The search form posts and shows result rows.
        driver.get(base + "/search.htm")
        driver.find_element(By.NAME, "free_text").send_keys("gamma")
        driver.find_element(By.CSS_SELECTOR, "input[type=submit]").click()
        wait.until(expected_conditions.presence_of_element_located((By.TAG_NAME, "table")))
        links = [a.get_attribute("href") for a in driver.find_elements(By.CSS_SELECTOR, "table a")]
        check(any(l and l.endswith("alpha.htm") for l in links), "result rows: %s" % links)

        # Request values stay text: no injected element reaches the DOM.
        driver.get(base + "/cgi-bin/zvqwebx.exe/a/<img id=inj src=x>/c/d")
        check(not driver.find_elements(By.ID, "inj"), "error page insert")
        check("<img id=inj" in driver.find_element(By.TAG_NAME, "body").text, "error page shows the text")
        driver.get(base + "/inject.htm")
        driver.find_element(By.CSS_SELECTOR, "input[type=submit]").click()
        wait.until(expected_conditions.presence_of_element_located((By.TAG_NAME, "hr")))
        check(not driver.find_elements(By.ID, "inj"), "search page: %d injected elements" % len(driver.find_elements(By.ID, "inj")))
        area = driver.find_elements(By.NAME, "new_free_text")
        check(area and "<b id=inj>" in area[0].get_attribute("value"), "text area keeps the text")
        driver.get(base + "/inject2.htm")
        driver.find_element(By.CSS_SELECTOR, "input[type=submit]").click()
        wait.until(expected_conditions.presence_of_element_located((By.TAG_NAME, "hr")))
        check(not driver.find_elements(By.ID, "inj"), "search terms: %d injected elements" % len(driver.find_elements(By.ID, "inj")))
    finally:
        driver.quit()
    for f in failures:
        print("FAILED:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
