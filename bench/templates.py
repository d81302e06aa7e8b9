"""The benchmark's templates, written once in each language with the same output.

Each template is a head, a section and a tail per language. The small form holds one
section; the large form repeats the section (each copy numbered through "@N@") until
the Quarn text reaches about 50 KB. Rendered with `DATA`, the four engines give the same
page up to insignificant whitespace (checked by `python bench/run.py --check`).
"""

from dataclasses import dataclass
from types import SimpleNamespace

LARGE_BYTES = 50_000
LANGUAGES = ("quarn", "jinja", "mako")


@dataclass(frozen=True)
class Parts:
    head: str
    section: str
    tail: str

    def text(self, copies):
        body = "".join(self.section.replace("@N@", str(n)) for n in range(1, copies + 1))
        return self.head + body + self.tail


@dataclass(frozen=True)
class Template:
    name: str
    parts: dict  # language -> Parts; a template may exist in Quarn only

    def copies_for_large(self):
        quarn = self.parts["quarn"]
        fixed = len(quarn.head) + len(quarn.tail)
        return max(1, round((LARGE_BYTES - fixed) / len(quarn.section)))

    def sources(self, size):
        copies = 1 if size == "small" else self.copies_for_large()
        return {language: parts.text(copies) for language, parts in self.parts.items()}


USERS = Template(
    "users_table",
    {
        "quarn": Parts(
            "users: list\n---\n",
            """<h2>Team @N@</h2>
<table class="users">
  <tr><th>Name</th><th>Email</th><th>Role</th></tr>
  for user in users:
    <tr class="row">
      <td>{user.name}</td>
      <td><a href="mailto:{user.email}">{user.email}</a></td>
      if user.admin:
        <td class="admin">Administrator</td>
      else:
        <td>Member</td>
    </tr>
</table>
""",
            "",
        ),
        "jinja": Parts(
            "",
            """<h2>Team @N@</h2>
<table class="users">
  <tr><th>Name</th><th>Email</th><th>Role</th></tr>
  {% for user in users %}
    <tr class="row">
      <td>{{ user.name }}</td>
      <td><a href="mailto:{{ user.email }}">{{ user.email }}</a></td>
      {% if user.admin %}
        <td class="admin">Administrator</td>
      {% else %}
        <td>Member</td>
      {% endif %}
    </tr>
  {% endfor %}
</table>
""",
            "",
        ),
        "mako": Parts(
            "",
            """<h2>Team @N@</h2>
<table class="users">
  <tr><th>Name</th><th>Email</th><th>Role</th></tr>
  % for user in users:
    <tr class="row">
      <td>${user.name}</td>
      <td><a href="mailto:${user.email}">${user.email}</a></td>
      % if user.admin:
        <td class="admin">Administrator</td>
      % else:
        <td>Member</td>
      % endif
    </tr>
  % endfor
</table>
""",
            "",
        ),
    },
)

CARD = Template(
    "product_card",
    {
        "quarn": Parts(
            "product: dict\n---\n",
            """<article class="card" id="product-{product.id}-@N@" data-sku="{product.sku}">
  <img src="{product.image}" alt="{product.name}" width="320" height="240" />
  <h3 class="title">{product.name}</h3>
  <p class="price">{product.currency} {product.price}</p>
  <a class="buy" href="/cart/{product.id}" title="Add {product.name}">Add to cart</a>
</article>
""",
            "",
        ),
        "jinja": Parts(
            "",
            """<article class="card" id="product-{{ product.id }}-@N@" data-sku="{{ product.sku }}">
  <img src="{{ product.image }}" alt="{{ product.name }}" width="320" height="240">
  <h3 class="title">{{ product.name }}</h3>
  <p class="price">{{ product.currency }} {{ product.price }}</p>
  <a class="buy" href="/cart/{{ product.id }}" title="Add {{ product.name }}">Add to cart</a>
</article>
""",
            "",
        ),
        "mako": Parts(
            "",
            """<article class="card" id="product-${product.id}-@N@" data-sku="${product.sku}">
  <img src="${product.image}" alt="${product.name}" width="320" height="240">
  <h3 class="title">${product.name}</h3>
  <p class="price">${product.currency} ${product.price}</p>
  <a class="buy" href="/cart/${product.id}" title="Add ${product.name}">Add to cart</a>
</article>
""",
            "",
        ),
    },
)

PAGE = Template(
    "layout_page",
    {
        "quarn": Parts(
            "from layout import Layout\ntitle: str\nitems: list\n---\n<{Layout} title={title}>\n",
            """  <section class="news" id="news-@N@">
    <h2>News @N@</h2>
    <p>You have {len(items)} new messages.</p>
    <ul class="messages">
      for item in items:
        <li>{item}</li>
    </ul>
  </section>
""",
            "</{Layout}>\n",
        ),
        "jinja": Parts(
            '{% extends "layout.html" %}\n{% block content %}\n',
            """  <section class="news" id="news-@N@">
    <h2>News @N@</h2>
    <p>You have {{ items|length }} new messages.</p>
    <ul class="messages">
      {% for item in items %}
        <li>{{ item }}</li>
      {% endfor %}
    </ul>
  </section>
""",
            "{% endblock %}\n",
        ),
        "mako": Parts(
            '<%inherit file="layout.html"/>\n',
            """  <section class="news" id="news-@N@">
    <h2>News @N@</h2>
    <p>You have ${len(items)} new messages.</p>
    <ul class="messages">
      % for item in items:
        <li>${item}</li>
      % endfor
    </ul>
  </section>
""",
            "",
        ),
    },
)

STATIC = Template(
    "static_page",
    {
        language: Parts(
            """<!DOCTYPE html>
<html lang="en">
  <head><title>About us</title></head>
  <body>
    <main>
""",
            """      <section id="part-@N@">
        <h2>Part @N@ of our story</h2>
        <p>We make <em>small</em> and <strong>fast</strong> tools for writing pages.</p>
        <ul class="facts"><li>Founded in 2011</li><li>Nine people</li><li>One office</li></ul>
      </section>
""",
            """    </main>
  </body>
</html>
""",
        )
        for language in LANGUAGES
    },
)

PYTHON_LINES = Template(
    "python_lines",
    {
        "quarn": Parts(
            "orders: list\n---\n",
            """total_@N@ = 0
count_@N@ = 0
for order in orders:
    price = order["price"] * order["quantity"]
    total_@N@ += price
    count_@N@ += 1
average_@N@ = total_@N@ / max(count_@N@, 1)
label_@N@ = f"{count_@N@} orders"
summary_@N@ = {"total": total_@N@, "average": average_@N@}
<p class="summary">{label_@N@}: {summary_@N@["total"]}</p>
""",
            "",
        ),
    },
)

# A thread of comments whose lines begin with an @-mention: prose, though an `@` starts
# them as it starts a decorator.
MENTIONS = Template(
    "mentions",
    {
        "quarn": Parts(
            "comments: list\n---\n<section class=\"comments\">\n",
            """  <h3>Thread @N@</h3>
  for comment in comments:
    <article class="comment">
      @{comment.author} wrote:
      <p>{comment.text}</p>
      @{comment.author} mentioned @{comment.mention} in reply @N@
      @team please have a look, thanks
    </article>
""",
            "</section>\n",
        ),
    },
)

# The layouts the page renders into; compiled for the render check only.
LAYOUTS = {
    "quarn": """title: str
---
<!DOCTYPE html>
<html>
  <head><title>{title}</title></head>
  <body>
    <main>{...}</main>
  </body>
</html>
""",
    "jinja": """<!DOCTYPE html>
<html>
  <head><title>{{ title }}</title></head>
  <body>
    <main>{% block content %}{% endblock %}</main>
  </body>
</html>
""",
    "mako": """<!DOCTYPE html>
<html>
  <head><title>${title}</title></head>
  <body>
    <main>${next.body()}</main>
  </body>
</html>
""",
}

# Templates of the side-by-side table (every language); PYTHON_LINES and MENTIONS are
# Quarn's own.
SHARED = (USERS, CARD, PAGE, STATIC)
ALL = SHARED + (PYTHON_LINES, MENTIONS)


def person(number):
    return SimpleNamespace(
        name=f"Person {number}", email=f"person{number}@example.org", admin=number % 3 == 0
    )


DATA = {
    "users": [person(n) for n in range(1, 6)],
    "product": SimpleNamespace(
        id=42,
        sku="KB-042",
        image="/img/keyboard.png",
        name="Quiet keyboard",
        currency="EUR",
        price="89.00",
    ),
    "title": "Dashboard",
    "items": ["Build passed", "New comment", "Meeting at noon"],
    "orders": [{"price": 3, "quantity": 2}, {"price": 5, "quantity": 1}],
    "comments": [
        SimpleNamespace(author="ann", text="Looks good to me", mention="bo"),
        SimpleNamespace(author="bo", text="Shipped <today>", mention="ann"),
    ],
}
