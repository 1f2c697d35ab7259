// The browser pages of the event server. The address names the page and the session:
//   index.html#<page>?sessionId=…&competitionId=…
// Pages: "" (the events), "import", "participants/import", "certificates", "resultsupload".
//
// A page holds a WebSocket of its session. Work for the desktop client (the setup wizard,
// the athletes window, the result checks) goes to the server as a JSON call; the server
// hands it to the desktop client of the same session. When no desktop client is in the
// session, the page starts one through its "pljwc:" launcher address.
(function () {
  "use strict";

  const API = "/PelloraRorare/api/";
  const SOCKET_PATH = "/PelloraRorare/websocket/notifications/client/web";
  const SAFE_ID = /^[A-Za-z0-9._-]{1,64}$/;
  const KEEP_ALIVE_MS = 60000;
  const SESSION_WAIT_MS = 10000;

  const PAGES = {
    "": startPage,
    "import": importPage,
    "participants/import": participantsPage,
    "certificates": certificatesPage,
    "resultsupload": uploadPage,
  };

  const session = {
    id: "",
    nativeConnected: false,
    socket: null,
    retryMs: 1000,
    resolveReady: null,
  };
  session.ready = new Promise((resolve) => { session.resolveReady = resolve; });

  let currentPath = "";
  let competitionId = 0;
  let renderCount = 0;

  // ---- small helpers -------------------------------------------------------------------

  // Builds an element; texts always go in as text, never as markup.
  function el(tag, attributes, ...children) {
    const node = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes || {})) {
      if (value === null || value === undefined || value === false) continue;
      if (name.startsWith("on")) node.addEventListener(name.slice(2), value);
      else node.setAttribute(name, value === true ? "" : String(value));
    }
    for (const child of children) {
      if (child === null || child === undefined || child === false) continue;
      node.append(child instanceof Node ? child : document.createTextNode(String(child)));
    }
    return node;
  }

  function positiveId(text) {
    const n = Number(text);
    return Number.isInteger(n) && n > 0 ? n : 0;
  }

  function parseAddress() {
    const hash = location.hash.replace(/^#/, "");
    const q = hash.indexOf("?");
    let path = q < 0 ? hash : hash.slice(0, q);
    try {
      path = decodeURIComponent(path);
    } catch (e) {
      path = "?";
    }
    return {
      path: path.replace(/^\/+|\/+$/g, ""),
      params: new URLSearchParams(q < 0 ? "" : hash.slice(q + 1)),
    };
  }

  // The address of a page of this session, for an event (the current one when not given).
  function pageAddress(path, eventId) {
    const params = new URLSearchParams();
    if (session.id) params.set("sessionId", session.id);
    const event = eventId === undefined ? competitionId : eventId;
    if (event > 0) params.set("competitionId", String(event));
    const query = params.toString();
    return "#" + path + (query ? "?" + query : "");
  }

  function germanDate(iso) {
    const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(iso || "");
    return m ? m[3] + "." + m[2] + "." + m[1] : iso || "";
  }

  // "12.6.2026", "12.06.2026" or "2026-06-12" → "2026-06-12"; "" when not a date.
  function isoDate(text) {
    const t = text.trim();
    let m = /^(\d{1,2})\.(\d{1,2})\.(\d{4})$/.exec(t);
    let y, mo, d;
    if (m) {
      [d, mo, y] = [Number(m[1]), Number(m[2]), Number(m[3])];
    } else if ((m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(t))) {
      [y, mo, d] = [Number(m[1]), Number(m[2]), Number(m[3])];
    } else {
      return "";
    }
    const date = new Date(Date.UTC(y, mo - 1, d));
    if (date.getUTCFullYear() !== y || date.getUTCMonth() !== mo - 1 || date.getUTCDate() !== d) {
      return "";
    }
    return String(y).padStart(4, "0") + "-" + String(mo).padStart(2, "0") + "-" +
      String(d).padStart(2, "0");
  }

  function today() {
    const now = new Date();
    return String(now.getDate()).padStart(2, "0") + "." +
      String(now.getMonth() + 1).padStart(2, "0") + "." + now.getFullYear();
  }

  function showMessage(text) {
    const box = document.getElementById("message");
    box.textContent = text || "";
    box.hidden = !text;
  }

  // ---- the server's JSON calls ---------------------------------------------------------

  async function api(method, call, body, contentType) {
    const options = { method: method, headers: {}, cache: "no-store" };
    if (body !== undefined) {
      options.body = body;
      options.headers["Content-Type"] = contentType || "application/json";
    }
    let response;
    try {
      response = await fetch(API + call, options);
    } catch (e) {
      throw new Error("Der Server ist nicht erreichbar.");
    }
    let data = {};
    try {
      data = await response.json();
    } catch (e) {
      data = {};
    }
    if (!response.ok) throw new Error(data.error || "Der Server meldet einen Fehler (" + response.status + ").");
    return data;
  }

  function getJson(call) {
    return api("GET", call);
  }

  function postJson(call, object) {
    return api("POST", call, JSON.stringify(object));
  }

  // ---- the session ---------------------------------------------------------------------

  function connectSession(requested) {
    const scheme = location.protocol === "https:" ? "wss://" : "ws://";
    let socket;
    try {
      socket = new WebSocket(scheme + location.host + SOCKET_PATH);
    } catch (e) {
      scheduleReconnect();
      return;
    }
    session.socket = socket;
    socket.addEventListener("open", () => {
      socket.send(JSON.stringify({ sessionId: SAFE_ID.test(requested) ? requested : "" }));
    });
    socket.addEventListener("message", (event) => onSessionText(event.data));
    socket.addEventListener("close", () => {
      if (session.socket !== socket) return;
      session.socket = null;
      setNativeConnected(false);
      scheduleReconnect();
    });
  }

  function scheduleReconnect() {
    // The session outlives a lost connection: come back to the same one.
    const wait = session.retryMs;
    session.retryMs = Math.min(session.retryMs * 2, 30000);
    setTimeout(() => connectSession(session.id), wait);
  }

  function onSessionText(text) {
    let message;
    try {
      message = JSON.parse(text);
    } catch (e) {
      return;
    }
    if (typeof message !== "object" || message === null) return;
    if (typeof message.sessionId === "string") {
      if (!SAFE_ID.test(message.sessionId)) return;
      session.id = message.sessionId;
      session.retryMs = 1000;
      const others = String(message.connectedClientTypes || "").split(",");
      setNativeConnected(others.includes("NATIVE"));
      history.replaceState(null, "", pageAddress(currentPath));
      updateNavigation();
      session.resolveReady(session.id);
    } else if (message.connectedClientType === "NATIVE") {
      setNativeConnected(true);
    } else if (message.disconnectedClientType === "NATIVE") {
      setNativeConnected(false);
    } else if (typeof message.abstractTarget === "string" &&
               Object.prototype.hasOwnProperty.call(PAGES, message.abstractTarget)) {
      // The desktop client asks this session's browser for one of its pages.
      location.hash = pageAddress(message.abstractTarget);
    }
  }

  function setNativeConnected(connected) {
    session.nativeConnected = connected;
    const status = document.getElementById("client-status");
    status.textContent = "Wettkampfprogramm: " + (connected ? "verbunden" : "nicht verbunden");
    status.classList.toggle("connected", connected);
  }

  function sessionReady() {
    return Promise.race([
      session.ready,
      new Promise((resolve, reject) => setTimeout(() => reject(new Error(
        "Keine Sitzung mit dem Server. Bitte die Seite neu laden.")), SESSION_WAIT_MS)),
    ]);
  }

  // The launcher's address that starts the desktop client for a form request of this session:
  // pljwc://show/<formId>/<contextId>/<sessionId>/<scheme>:<host>:<port>:<eventId>
  function launcherAddress(formId, contextId, eventId) {
    const scheme = location.protocol.replace(/:$/, "");
    const port = location.port || (scheme === "https" ? "443" : "80");
    const server = [scheme, location.hostname, port, String(eventId || 0)].join(":");
    return "pljwc://show/" + [formId, contextId, session.id, server].join("/");
  }

  // After a form request: the desktop client of the session has it, or is started for it.
  function handOver(reply, formId, eventId, status, deliveredText) {
    if (reply.delivered === "true") {
      status.replaceChildren(deliveredText);
      return;
    }
    const address = launcherAddress(formId, reply.contextId || "", eventId);
    status.replaceChildren(
      "Das Wettkampfprogramm wird gestartet und übernimmt die Anfrage, sobald es verbunden ist. ",
      "Falls es sich nicht öffnet: ",
      el("a", { href: address, id: "start-client" }, "Wettkampfprogramm starten"), ".");
    window.location.href = address;
  }

  // ---- page frame ----------------------------------------------------------------------

  function updateNavigation() {
    const links = [["nav-start", ""], ["nav-import", "import"]];
    for (const [id, path] of links) {
      const link = document.getElementById(id);
      link.href = pageAddress(path, 0);
      if (currentPath === path) link.setAttribute("aria-current", "page");
      else link.removeAttribute("aria-current");
    }
  }

  function render() {
    const address = parseAddress();
    currentPath = address.path;
    competitionId = positiveId(address.params.get("competitionId"));
    if (!session.socket && !session.id) connectSession(address.params.get("sessionId") || "");
    const token = ++renderCount;
    const view = {
      container: document.getElementById("page"),
      current: () => token === renderCount,
    };
    view.container.replaceChildren();
    showMessage("");
    updateNavigation();
    const page = Object.prototype.hasOwnProperty.call(PAGES, currentPath) ? PAGES[currentPath] : null;
    if (!page) {
      setTitle(view, "Seite nicht gefunden");
      view.container.append(el("p", {}, "Diese Seite gibt es nicht. ",
        el("a", { href: pageAddress("", 0) }, "Zu den Veranstaltungen")));
      return;
    }
    page(view).catch((e) => {
      if (view.current()) showMessage(e.message);
    });
  }

  function setTitle(view, text) {
    document.title = text + " - Talentis - Wettkampfprogramm";
    const heading = el("h1", { tabindex: "-1", id: "page-title" }, text);
    view.container.append(heading);
    return heading;
  }

  // For a page that needs an event when the address names none: a choice of the events.
  async function chooseEvent(view, path) {
    const select = el("select", { id: "event-choice", required: true });
    const form = el("form", { id: "event-form", novalidate: true },
      el("label", { for: "event-choice" }, "Veranstaltung"), select,
      el("div", { class: "buttons" }, el("button", { type: "submit" }, "Weiter")));
    view.container.append(form);
    const data = await getJson("competitions");
    if (!view.current()) return;
    if (!data.competitions.length) {
      form.replaceWith(el("p", {}, "Noch keine Veranstaltung angelegt. ",
        el("a", { href: pageAddress("import", 0) }, "Neue Veranstaltung")));
      return;
    }
    for (const c of data.competitions) {
      select.append(el("option", { value: c.id }, c.name + " (" + germanDate(c.date) + ")"));
    }
    form.addEventListener("submit", (event) => {
      event.preventDefault();
      location.hash = pageAddress(path, positiveId(select.value));
    });
    select.focus();
  }

  async function eventLine(view) {
    const line = el("p", { class: "event" });
    view.container.append(line);
    const data = await getJson("competitions");
    if (!view.current()) return null;
    const event = data.competitions.find((c) => positiveId(c.id) === competitionId);
    if (!event) {
      line.replaceChildren("Diese Veranstaltung gibt es nicht (mehr). ",
        el("a", { href: pageAddress("", 0) }, "Zu den Veranstaltungen"));
      return null;
    }
    line.replaceChildren("Veranstaltung: ", el("strong", {}, event.name), " (" + germanDate(event.date) + ")");
    return event;
  }

  function busy(button, on) {
    button.disabled = on;
    button.setAttribute("aria-busy", on ? "true" : "false");
  }

  // ---- the pages -----------------------------------------------------------------------

  async function startPage(view) {
    setTitle(view, "Veranstaltungen").focus();
    view.container.append(el("p", {},
      el("a", { class: "button", id: "new-event", href: pageAddress("import", 0) }, "Neue Veranstaltung")));
    const list = el("div", { "aria-busy": "true" }, el("p", {}, "Lade Veranstaltungen…"));
    const status = el("p", { id: "start-status", role: "status" });
    view.container.append(list, status);
    const data = await getJson("competitions");
    if (!view.current()) return;
    list.removeAttribute("aria-busy");
    if (!data.competitions.length) {
      list.replaceChildren(el("p", {}, "Noch keine Veranstaltung angelegt."));
      return;
    }
    const rows = data.competitions.map((c) => {
      const id = positiveId(c.id);
      const openAthletes = el("button", { type: "button" }, "Teilnehmer im Programm zeigen");
      openAthletes.addEventListener("click", async () => {
        busy(openAthletes, true);
        try {
          await sessionReady();
          const reply = await postJson("push", {
            sessionId: session.id, formId: "ATHLETE_FORM", contextId: "", competitionId: String(id),
          });
          handOver(reply, "ATHLETE_FORM", id, status,
            "Das Wettkampfprogramm zeigt die Teilnehmer von „" + c.name + "“.");
        } catch (e) {
          showMessage(e.message);
        } finally {
          busy(openAthletes, false);
        }
      });
      return el("tr", {},
        el("th", { scope: "row" }, c.name),
        el("td", {}, germanDate(c.date)),
        el("td", { class: "actions" },
          el("a", { href: pageAddress("participants/import", id) }, "Teilnehmer importieren"),
          el("a", { href: pageAddress("certificates", id) }, "Urkunden"),
          el("a", { href: pageAddress("resultsupload", id) }, "Ergebnisse hochladen"),
          openAthletes));
    });
    list.replaceChildren(el("table", {},
      el("caption", {}, "Veranstaltungen auf diesem Server"),
      el("thead", {}, el("tr", {},
        el("th", { scope: "col" }, "Name"),
        el("th", { scope: "col" }, "Datum"),
        el("th", { scope: "col" }, "Aufgaben"))),
      el("tbody", {}, ...rows)));
  }

  async function importPage(view) {
    setTitle(view, "Neue Veranstaltung");
    const name = el("input", { id: "import-name", name: "name", type: "text", required: true,
      maxlength: 200, autocomplete: "off" });
    const date = el("input", { id: "import-date", name: "date", type: "text", required: true,
      inputmode: "numeric", value: today(), "aria-describedby": "import-date-hint" });
    const type = el("select", { id: "import-type", name: "competitionType", required: true },
      el("option", { value: "" }, "Bitte wählen…"));
    const submit = el("button", { id: "import-submit", type: "submit" }, "Veranstaltung anlegen");
    const status = el("p", { id: "import-status", role: "status" });
    const form = el("form", { id: "import-form", novalidate: true },
      el("label", { for: "import-name" }, "Name der Veranstaltung"), name,
      el("label", { for: "import-date" }, "Datum"), date,
      el("small", { id: "import-date-hint" }, "Format TT.MM.JJJJ"),
      el("label", { for: "import-type" }, "Veranstaltungstyp"), type,
      el("div", { class: "buttons" }, submit));
    view.container.append(
      el("p", {}, "Name, Datum und Veranstaltungstyp werden an das Wettkampfprogramm übergeben; ",
        "dort richtet der Assistent die Veranstaltung ein."),
      form, status);
    name.focus();

    form.addEventListener("submit", async (event) => {
      event.preventDefault();
      showMessage("");
      const iso = isoDate(date.value);
      if (!name.value.trim()) {
        showMessage("Bitte einen Namen für die Veranstaltung angeben.");
        name.focus();
        return;
      }
      if (!iso) {
        showMessage("Bitte ein gültiges Datum im Format TT.MM.JJJJ angeben.");
        date.focus();
        return;
      }
      if (!type.value) {
        showMessage("Bitte einen Veranstaltungstyp wählen.");
        type.focus();
        return;
      }
      busy(submit, true);
      status.replaceChildren("Übergebe die Veranstaltung…");
      try {
        await sessionReady();
        const reply = await postJson("import", {
          sessionId: session.id, name: name.value.trim(), date: iso, competitionType: type.value,
        });
        if (!view.current()) return;
        handOver(reply, "COMP_WIZARD_START", 0, status,
          "Die Veranstaltung „" + name.value.trim() +
          "“ wurde an das Wettkampfprogramm übergeben. Bitte dort im Assistenten fortfahren.");
      } catch (e) {
        status.replaceChildren();
        showMessage(e.message);
      } finally {
        busy(submit, false);
      }
    });

    const data = await getJson("competition-types");
    if (!view.current()) return;
    for (const t of data.competitionTypes) type.append(el("option", { value: t.file }, t.name));
    if (!data.competitionTypes.length) {
      showMessage("Auf dem Server ist kein Veranstaltungstyp hinterlegt.");
    }
  }

  async function participantsPage(view) {
    setTitle(view, "Teilnehmer importieren").focus();
    if (!competitionId) return chooseEvent(view, "participants/import");
    if (!(await eventLine(view))) return;
    const file = el("input", { id: "participants-file", type: "file", required: true,
      accept: ".csv,.txt,.xml,.zip" });
    const format = el("select", { id: "participants-format" },
      el("option", { value: "Portalis" }, "Exportdatei des Anmeldeportals"),
      el("option", { value: "Portalis_ZIP" }, "Exportdatei als Zip-Archiv"));
    const submit = el("button", { id: "participants-submit", type: "submit" }, "Importieren");
    const status = el("p", { id: "participants-status", role: "status" });
    const form = el("form", { id: "participants-form", novalidate: true },
      el("label", { for: "participants-file" }, "Exportdatei des Anmeldeportals"), file,
      el("label", { for: "participants-format" }, "Format"), format,
      el("div", { class: "buttons" }, submit));
    const layout = el("p", {},
      "Die Exportdatei ist eine Tabelle mit \";\" als Trennzeichen (z.B. aus Excel als csv gespeichert) ",
      "mit den Spalten Vorname, Name, Mannschaft, Altersklasse und optional Jahrgang, Geschlecht (M/W), ",
      "Schule; die erste Zeile ist die Überschrift.");
    view.container.append(layout, form, status);
    file.addEventListener("change", () => {
      const chosen = file.files[0];
      if (chosen) format.value = /\.zip$/i.test(chosen.name) ? "Portalis_ZIP" : "Portalis";
    });
    form.addEventListener("submit", async (event) => {
      event.preventDefault();
      showMessage("");
      const chosen = file.files[0];
      if (!chosen) {
        showMessage("Bitte eine Exportdatei wählen.");
        file.focus();
        return;
      }
      busy(submit, true);
      status.replaceChildren("Importiere die Teilnehmer…");
      try {
        await sessionReady();
        const query = new URLSearchParams({
          sessionId: session.id, competitionId: String(competitionId), format: format.value,
        });
        const reply = await api("POST", "participants-import?" + query.toString(), chosen,
          "application/octet-stream");
        if (!view.current()) return;
        handOver(reply, "ATHLETE_FORM", competitionId, status,
          "Die Teilnehmer wurden importiert. Das Wettkampfprogramm zeigt sie an und prüft die Zuordnungen.");
      } catch (e) {
        status.replaceChildren();
        showMessage(e.message);
      } finally {
        busy(submit, false);
      }
    });
  }

  async function certificatesPage(view) {
    setTitle(view, "Urkunden").focus();
    if (!competitionId) return chooseEvent(view, "certificates");
    if (!(await eventLine(view))) return;
    view.container.append(el("p", {},
      "Vor dem Druck der Urkunden prüft das Wettkampfprogramm die Ergebnisse einer Auswertung ",
      "auf fehlende Ergebnisse und Lücken in den Platzierungen. Gedruckt wird im Wettkampfprogramm."));
    const status = el("p", { id: "certificates-status", role: "status" });
    const data = await getJson("evaluations?competitionId=" + competitionId);
    if (!view.current()) return;
    if (!data.evaluations.length) {
      view.container.append(el("p", {}, "Für diese Veranstaltung ist noch keine Auswertung angelegt."));
      return;
    }
    const check = async (button, ids, what) => {
      showMessage("");
      busy(button, true);
      try {
        await sessionReady();
        const reply = await postJson("push", {
          sessionId: session.id, formId: "CHECK_RESULTS", contextId: ids,
          competitionId: String(competitionId),
        });
        handOver(reply, "CHECK_RESULTS", competitionId, status,
          "Das Wettkampfprogramm prüft die Ergebnisse von " + what + ".");
      } catch (e) {
        showMessage(e.message);
      } finally {
        busy(button, false);
      }
    };
    const all = [];
    const rows = data.evaluations.map((ev) => {
      const ids = String(ev.aggregatorIds || "");
      for (const id of ids.split(",")) if (id && !all.includes(id)) all.push(id);
      const button = el("button", { type: "button", disabled: !ids,
        "aria-label": "„" + ev.name + "“ prüfen" }, "prüfen");
      button.addEventListener("click", () => check(button, ids, "„" + ev.name + "“"));
      return el("tr", {}, el("th", { scope: "row" }, ev.name),
        el("td", {}, ids ? ids.split(",").length : 0), el("td", {}, button));
    });
    const checkAll = el("button", { type: "button", id: "check-all", disabled: !all.length }, "Alle prüfen");
    checkAll.addEventListener("click", () => check(checkAll, all.join(","), "allen Auswertungen"));
    view.container.append(
      el("table", {},
        el("caption", {}, "Auswertungen"),
        el("thead", {}, el("tr", {},
          el("th", { scope: "col" }, "Auswertung"),
          el("th", { scope: "col" }, "Ergebnislisten"),
          el("th", { scope: "col" }, "Prüfung"))),
        el("tbody", {}, ...rows)),
      el("div", { class: "buttons" }, checkAll), status);
  }

  async function uploadPage(view) {
    setTitle(view, "Ergebnisse hochladen").focus();
    if (!competitionId) return chooseEvent(view, "resultsupload");
    const data = await getJson("upload-preview?competitionId=" + competitionId);
    if (!view.current()) return;
    const facts = el("dl", { id: "upload-preview" },
      el("dt", {}, "Veranstaltung"), el("dd", {}, data.name),
      el("dt", {}, "Datum"), el("dd", {}, germanDate(data.date)),
      el("dt", {}, "Disziplinen"), el("dd", {}, data.disciplines));
    if (data.athletes !== undefined) facts.append(el("dt", {}, "Teilnehmer"), el("dd", {}, data.athletes));
    if (data.teams !== undefined) facts.append(el("dt", {}, "Mannschaften"), el("dd", {}, data.teams));
    const evaluations = data.evaluations || [];
    view.container.append(
      el("p", {}, "Hochgeladen würden die Ergebnisse dieser Veranstaltung:"), facts,
      el("h2", {}, "Auswertungen"),
      evaluations.length
        ? el("ul", {}, ...evaluations.map((ev) => el("li", {}, ev.name)))
        : el("p", {}, "Keine Auswertung angelegt."),
      el("p", { class: "note", id: "upload-note" },
        "Für diesen Server ist kein Ergebnisportal eingerichtet: es wird nichts übertragen."));
  }

  // ---- start ---------------------------------------------------------------------------

  window.addEventListener("hashchange", render);
  setInterval(() => {
    // Keeps idle connections of proxies and the server open; the server ignores it.
    if (session.socket && session.socket.readyState === WebSocket.OPEN) {
      session.socket.send(JSON.stringify({ keepAlive: "1" }));
    }
  }, KEEP_ALIVE_MS);
  render();
})();
