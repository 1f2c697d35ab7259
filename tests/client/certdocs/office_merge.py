#!/usr/bin/python3
# Merges a mail-merge main document (.docx) with a semicolon-separated data file into one PDF
# through a headless office suite over UNO.
#   office_merge.py DOCUMENT CSV OUTDIR PROFILE_DIR
# The data file becomes a table of a flat-file data source registered for its folder (in the
# given throwaway profile); the merge writes OUTDIR/merged*.pdf. Exit code 0 on success.
import os, signal, subprocess, sys, time, uuid
import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.connection import NoConnectException

doc, csv, outdir, profile = [os.path.abspath(a) for a in sys.argv[1:5]]


def too_long(signum, frame):
    raise TimeoutError("the merge took longer than 70 s")


# Ends in time on its own, so that the office process is always shut down below (a caller
# that kills this script would leave it running).
signal.signal(signal.SIGALRM, too_long)
signal.alarm(70)
pipe = "plj_merge_" + uuid.uuid4().hex
office = subprocess.Popen(["soffice", "--headless", "--invisible", "--norestore", "--nologo",
                           "--nodefault", "-env:UserInstallation=" + uno.systemPathToFileUrl(profile),
                           "--accept=pipe,name=%s;urp;" % pipe],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                          start_new_session=True)
try:
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    ctx = None
    for _ in range(600):
        try:
            ctx = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
            break
        except NoConnectException:
            if office.poll() is not None:
                sys.exit("office ended early")
            time.sleep(0.1)
    if ctx is None:
        sys.exit("no connection to office")
    smgr = ctx.ServiceManager
    dbctx = smgr.createInstanceWithContext("com.sun.star.sdb.DatabaseContext", ctx)
    folder = os.path.dirname(csv)
    table = os.path.splitext(os.path.basename(csv))[0]
    source = dbctx.createInstance()
    source.URL = "sdbc:flat:" + uno.systemPathToFileUrl(folder)
    def pv(n, v):
        p = PropertyValue(); p.Name = n; p.Value = v; return p
    source.Info = (pv("Extension", os.path.splitext(csv)[1][1:]), pv("HeaderLine", True),
                   pv("FieldDelimiter", ";"), pv("StringDelimiter", '"'),
                   pv("DecimalDelimiter", ","), pv("ThousandDelimiter", "."),
                   pv("CharSet", "windows-1252"))
    name = "plj_" + uuid.uuid4().hex
    odb = os.path.join(profile, name + ".odb")
    source.DatabaseDocument.storeAsURL(uno.systemPathToFileUrl(odb), ())
    dbctx.registerObject(name, source)
    try:
        merge = smgr.createInstanceWithContext("com.sun.star.text.MailMerge", ctx)
        merge.DocumentURL = uno.systemPathToFileUrl(doc)
        merge.DataSourceName = name
        merge.CommandType = 0  # a table: the data file
        merge.Command = table
        merge.OutputType = 2  # FILE
        merge.OutputURL = uno.systemPathToFileUrl(outdir)
        merge.FileNamePrefix = "merged"
        merge.SaveAsSingleFile = True
        merge.SaveFilter = "writer_pdf_Export"
        merge.execute(())
    finally:
        dbctx.revokeObject(name)
finally:
    try:
        desktop = smgr.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
        desktop.terminate()
    except Exception:
        pass
    try:
        office.wait(timeout=20)
    except subprocess.TimeoutExpired:
        os.killpg(office.pid, signal.SIGKILL)  # the launcher and the office process it started
