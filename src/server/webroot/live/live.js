// The live result pages: the published events, an event's published compilations as tables,
// or one compilation. The server pushes a small "changed" notice per event over an event
// stream; the page then fetches only the tables named in it. Every text from the server goes
// into the page as text (textContent), never as markup.
'use strict';

(function () {
  const PAGES = '/PLJWebClient/static/live/';
  const API = '/PelloraRorare/live/api/';
  const STREAM = '/PelloraRorare/live/stream/';

  const el = (id) => document.getElementById(id);

  function make(tag, text, attrs) {
    const node = document.createElement(tag);
    if (text !== undefined && text !== null) node.textContent = text;
    for (const [k, v] of Object.entries(attrs || {})) node.setAttribute(k, v);
    return node;
  }

  function germanDate(iso) {
    const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(iso || '');
    return m ? m[3] + '.' + m[2] + '.' + m[1] : '';
  }

  function clock() {
    return new Date().toLocaleTimeString('de-DE', { hour: '2-digit', minute: '2-digit', second: '2-digit' });
  }

  function status(text) { el('live-status').textContent = text; }

  function showMessage(text) {
    const box = el('message');
    box.textContent = text;
    box.hidden = !text;
  }

  async function getJson(path) {
    const reply = await fetch(API + path, { cache: 'no-store', credentials: 'omit' });
    if (reply.status === 404) return null;
    if (!reply.ok) throw new Error('HTTP ' + reply.status);
    return reply.json();
  }

  // Which page: the list, an event, or one compilation of an event.
  function route() {
    const rest = location.pathname.startsWith(PAGES) ? location.pathname.slice(PAGES.length) : '';
    const m = /^event\/(\d+)(?:\/compilation\/(\d+))?\/?$/.exec(rest);
    if (!m) return { kind: 'list' };
    return { kind: m[2] ? 'compilation' : 'event', event: m[1], compilation: m[2] || null };
  }

  // ---- the list of events ----------------------------------------------------------------

  async function showEvents() {
    document.title = 'Live-Ergebnisse';
    const answer = await getJson('events');
    const events = (answer && answer.events) || [];
    const tables = el('tables');
    tables.replaceChildren();
    if (events.length === 0) {
      tables.append(make('p', 'Zurzeit sind keine Ergebnisse veröffentlicht.', { class: 'empty' }));
      return;
    }
    const list = make('ul', null, { class: 'events' });
    for (const e of events) {
      const item = make('li');
      item.append(make('a', e.name, { href: PAGES + 'event/' + encodeURIComponent(e.id) }));
      const date = germanDate(e.date);
      if (date) item.append(document.createTextNode(' (' + date + ')'));
      list.append(item);
    }
    tables.append(list);
  }

  // ---- an event's tables -----------------------------------------------------------------

  const shown = new Map();  // compilation id -> {section, name, sequence}
  let eventInfo = null;

  function tableSection(id) {
    const section = make('section', null, { id: 'compilation-' + id, 'aria-labelledby': 'caption-' + id });
    const wrap = make('div', null, { class: 'table-wrap', tabindex: '0', role: 'region', 'aria-labelledby': 'caption-' + id });
    const table = make('table');
    table.append(make('caption', '', { id: 'caption-' + id }));
    table.append(make('thead'), make('tbody'));
    wrap.append(table);
    section.append(wrap, make('p', '', { class: 'updated' }));
    return section;
  }

  // The table's first four columns are team, given name, surname and school; on a narrow
  // screen team and school give way so that names and results fit.
  const MINOR = new Set([0, 3]);
  const cellClass = (i) => (MINOR.has(i) ? { class: 'minor' } : {});

  function fillTable(section, data) {
    const table = section.querySelector('table');
    table.querySelector('caption').textContent = data.name;
    const head = make('tr');
    (data.captions || []).forEach((caption, i) => {
      head.append(make('th', caption, Object.assign({ scope: 'col' }, cellClass(i))));
    });
    table.querySelector('thead').replaceChildren(head);
    const rows = [];
    for (const cells of data.rows || []) {
      const tr = make('tr');
      cells.forEach((cell, i) => tr.append(make('td', cell, cellClass(i))));
      rows.push(tr);
    }
    if (rows.length === 0) {
      const tr = make('tr');
      tr.append(make('td', 'Noch keine Ergebnisse.', { colspan: String((data.captions || []).length || 1), class: 'empty' }));
      rows.push(tr);
    }
    table.querySelector('tbody').replaceChildren(...rows);
    section.querySelector('.updated').textContent = 'Stand: ' + clock();
  }

  async function loadTable(id) {
    const entry = shown.get(id);
    if (!entry) return;
    const sequence = ++entry.sequence;
    const data = await getJson('events/' + encodeURIComponent(eventInfo.id) + '/compilations/' + encodeURIComponent(id));
    if (sequence !== entry.sequence || shown.get(id) !== entry) return;  // a newer fetch is under way
    if (!data) {
      entry.section.remove();
      shown.delete(id);
      return;
    }
    entry.name = data.name;
    fillTable(entry.section, data);
  }

  function contents(compilations) {
    const nav = el('contents');
    nav.replaceChildren();
    if (route().kind !== 'event' || compilations.length < 2) {
      nav.hidden = true;
      return;
    }
    const list = make('ul');
    for (const c of compilations) {
      const item = make('li');
      item.append(make('a', c.name, { href: PAGES + 'event/' + encodeURIComponent(eventInfo.id) + '/compilation/' + encodeURIComponent(c.id) }));
      list.append(item);
    }
    nav.append(list);
    nav.hidden = false;
  }

  // Loads the event and its compilations; keeps the tables already shown.
  async function loadEvent() {
    const r = route();
    const data = await getJson('events/' + encodeURIComponent(r.event));
    if (!data) { gone(); return false; }
    eventInfo = data;
    el('title').textContent = data.name;
    document.title = data.name + ' – Live-Ergebnisse';
    const date = germanDate(data.date);
    el('subtitle').textContent = date ? 'Veranstaltung am ' + date : '';
    el('subtitle').hidden = !date;
    let wanted = data.compilations || [];
    if (r.kind === 'compilation') wanted = wanted.filter((c) => c.id === r.compilation);
    if (r.kind === 'compilation' && wanted.length === 0) { gone(); return false; }
    contents(wanted);
    const tables = el('tables');
    const keep = new Set(wanted.map((c) => c.id));
    for (const [id, entry] of shown) {
      if (!keep.has(id)) { entry.section.remove(); shown.delete(id); }
    }
    const empty = tables.querySelector('.empty-event');
    if (empty) empty.remove();
    if (wanted.length === 0) {
      tables.append(make('p', 'Für diese Veranstaltung sind noch keine Ergebnislisten veröffentlicht.', { class: 'empty empty-event' }));
    }
    for (const c of wanted) {
      if (!shown.has(c.id)) {
        const entry = { section: tableSection(c.id), name: c.name, sequence: 0 };
        shown.set(c.id, entry);
      }
      tables.append(shown.get(c.id).section);  // keeps the published order
    }
    await Promise.all(wanted.map((c) => loadTable(c.id)));
    return true;
  }

  function gone() {
    for (const entry of shown.values()) entry.section.remove();
    shown.clear();
    el('contents').hidden = true;
    showMessage('Diese Ergebnisse sind nicht (mehr) veröffentlicht.');
    status('');
    if (stream) { stream.close(); stream = null; }
  }

  let stream = null;

  function listen() {
    stream = new EventSource(STREAM + encodeURIComponent(route().event));
    let lost = false;
    stream.addEventListener('open', () => {
      status('Aktualisiert sich selbst – Stand ' + clock());
      // After a lost connection notices may have been missed: read everything once.
      if (lost) { lost = false; loadEvent().catch(failed); }
    });
    stream.addEventListener('error', () => {
      lost = true;
      status('Verbindung unterbrochen – neuer Versuch …');
    });
    stream.addEventListener('changed', (event) => {
      let notice;
      try { notice = JSON.parse(event.data); } catch (e) { return; }
      if (notice.gone === 'true') { gone(); return; }
      const names = [];
      const work = [];
      if (notice.list === 'true') work.push(loadEvent());
      for (const id of notice.compilations || []) {
        if (shown.has(id)) {
          names.push(shown.get(id).name);
          work.push(loadTable(id));
        }
      }
      Promise.all(work).then(() => {
        status('Aktualisiert' + (names.length ? ': ' + names.join(', ') : '') + ' – Stand ' + clock());
      }).catch(failed);
    });
  }

  function failed() {
    status('Die Ergebnisse konnten gerade nicht gelesen werden.');
  }

  async function start() {
    const r = route();
    try {
      if (r.kind === 'list') {
        await showEvents();
      } else if (await loadEvent()) {
        listen();
      }
    } catch (e) {
      showMessage('Die Ergebnisse können gerade nicht gelesen werden. Bitte die Seite neu laden.');
    }
  }

  start();
}());
