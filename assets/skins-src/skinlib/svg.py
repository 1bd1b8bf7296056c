"""A tiny SVG document builder: just enough to keep the drawing code short and readable."""

from xml.sax.saxutils import escape, quoteattr

FONT = "DejaVu Sans"


def _attrs(attrs):
    parts = []
    for key, value in attrs.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        if isinstance(value, float):
            value = f"{value:.3f}".rstrip("0").rstrip(".")
        parts.append(f"{name}={quoteattr(str(value))}")
    return " ".join(parts)


class Svg:
    """Collects elements and gradient definitions; str() gives the document."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.defs, self.body = [], []
        self._ids = 0

    def _new_id(self, stem):
        self._ids += 1
        return f"{stem}{self._ids}"

    def raw(self, text):
        self.body.append(text)

    def add(self, tag, **attrs):
        self.body.append(f"<{tag} {_attrs(attrs)}/>")

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        """A linear gradient (object bounding box units); stops are (offset, colour[, opacity])."""
        gid = self._new_id("g")
        self.defs.append(f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">'
                         + "".join(_stop(s) for s in stops) + "</linearGradient>")
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5):
        gid = self._new_id("r")
        self.defs.append(f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">'
                         + "".join(_stop(s) for s in stops) + "</radialGradient>")
        return f"url(#{gid})"

    def blur(self, deviation):
        fid = self._new_id("f")
        self.defs.append(f'<filter id="{fid}" x="-50%" y="-50%" width="200%" height="200%">'
                         f'<feGaussianBlur stdDeviation="{deviation}"/></filter>')
        return f"url(#{fid})"

    def clip_rect(self, x, y, w, h, r=0):
        cid = self._new_id("c")
        self.defs.append(f'<clipPath id="{cid}"><rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}"/></clipPath>')
        return f"url(#{cid})"

    def pattern(self, width, height, content):
        pid = self._new_id("p")
        self.defs.append(f'<pattern id="{pid}" width="{width}" height="{height}" patternUnits="userSpaceOnUse">'
                         f"{content}</pattern>")
        return f"url(#{pid})"

    def rect(self, x, y, w, h, r=0, **attrs):
        self.add("rect", x=x, y=y, width=w, height=h, rx=r if r else None, **attrs)

    def circle(self, cx, cy, r, **attrs):
        self.add("circle", cx=cx, cy=cy, r=r, **attrs)

    def line(self, x1, y1, x2, y2, **attrs):
        self.add("line", x1=x1, y1=y1, x2=x2, y2=y2, **attrs)

    def path(self, d, **attrs):
        self.add("path", d=d, **attrs)

    def polygon(self, points, **attrs):
        self.add("polygon", points=" ".join(f"{x},{y}" for x, y in points), **attrs)

    def text(self, x, y, content, size, fill, weight="normal", anchor="middle", family=FONT, **attrs):
        self.body.append(f"<text {_attrs(dict(x=x, y=y, font_family=family, font_size=size, font_weight=weight, text_anchor=anchor, fill=fill, **attrs))}>"
                         f"{escape(content)}</text>")

    def group(self, content_builder, **attrs):
        """Runs content_builder() and wraps what it added into one <g> with the given attributes."""
        start = len(self.body)
        content_builder()
        inner = self.body[start:]
        del self.body[start:]
        self.body.append(f"<g {_attrs(attrs)}>" + "".join(inner) + "</g>")

    def __str__(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
                f'viewBox="0 0 {self.width} {self.height}"><defs>{"".join(self.defs)}</defs>'
                + "".join(self.body) + "</svg>")


def _stop(stop):
    offset, colour = stop[0], stop[1]
    opacity = stop[2] if len(stop) > 2 else 1
    return f'<stop offset="{offset}" stop-color="{colour}" stop-opacity="{opacity}"/>'
