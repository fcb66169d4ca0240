"""Whether a request's Accept-Encoding takes gzip (HTTP semantics, RFC 9110,
12.5.3): each coding listed may carry a weight "q" from 0 to 1, and 0 means
"not acceptable"; gzip (or its old name x-gzip) when listed, or else "*",
decides. Without the header, the body goes as it is."""

import re

QVALUE = re.compile(r"(0(\.[0-9]{0,3})?|1(\.0{0,3})?)$")


def weights(values):
    """Coding -> weight, for every well-formed element of the header's values."""
    found = {}
    for value in values:
        for element in value.split(","):
            coding, *parameters = [part.strip() for part in element.split(";")]
            weight = 1.0
            for parameter in parameters:
                name, _, text = parameter.partition("=")
                if name.strip().lower() == "q":
                    text = text.strip()
                    weight = float(text) if QVALUE.match(text) else None
            if coding and weight is not None:
                found[coding.lower()] = weight
    return found


def takes_gzip(values):
    """Whether gzip is acceptable, given the Accept-Encoding header's values."""
    found = weights(values)
    for coding in ("gzip", "x-gzip", "*"):
        if coding in found:
            return found[coding] > 0
    return False
