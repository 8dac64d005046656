"""Reference results for the numeric normaliser of table contents.

Prints generated numeric texts with a text length L and decimals D, and for
each the expected result code and, for codes 0 and 1, the L digits of the
value cut to D decimals, computed with the decimal module:
    L D code [text] [digits]
"""
import random
import sys
from decimal import Decimal, InvalidOperation, ROUND_DOWN, getcontext

getcontext().prec = 60


def reference(text, length, decimals):
    t = text.rstrip(" ")
    if t == "":
        return 0, "0" * length
    # Blanks before the value and right after its sign stand for zeros.
    s = t.lstrip(" ")
    sign = ""
    if s[:1] in ("+", "-"):
        sign, s = s[0], s[1:].lstrip(" ")
    if s in ("", "."):
        s = "0"
    try:
        value = Decimal(sign + s)
    except InvalidOperation:
        return 2, None
    if not value.is_finite():
        return 2, None
    magnitude = abs(value)
    whole = int(magnitude)
    integer_digits = len(str(whole)) if whole > 0 else 0
    room = length - decimals - (1 if decimals > 0 else 0)
    if integer_digits > 0 and integer_digits > room:
        return 3, None
    cut = magnitude.quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_DOWN)
    digits = str(int(cut.scaleb(decimals)))
    if len(digits) > length and int(digits) != 0:
        return 3, None
    return (1 if cut != magnitude else 0), digits.rjust(length, "0")[-length:]


def generated(rng):
    length = rng.randint(1, 20)
    if rng.random() < 0.35:
        text = "".join(rng.choice("0123456789 +-.") for _ in range(length))
        return text
    body = ""
    if rng.random() < 0.4:
        body += rng.choice("+-")
        if rng.random() < 0.2:
            body += " "
    body += "".join(rng.choice("0123456789") for _ in range(rng.randint(0, 12)))
    if rng.random() < 0.6:
        body += "." + "".join(rng.choice("0123456789") for _ in range(rng.randint(0, 8)))
    body = body[:length]
    pad = length - len(body)
    left = rng.randint(0, pad)
    return " " * left + body + " " * (pad - left)


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 5000
    rng = random.Random(20261217)
    for _ in range(count):
        text = generated(rng)
        decimals = rng.randint(0, 18)
        code, digits = reference(text, len(text), decimals)
        print("%d %d %d [%s] [%s]" % (len(text), decimals, code, text, digits or ""))


main()
