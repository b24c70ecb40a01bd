"""Locales for children of the suite: the variables that start an interpreter under a named locale, taken from
the system where it has the locale and otherwise compiled with localedef into a folder of the test's (LOCPATH),
so that a row runs wherever Debian's locale sources are, and skips alone, saying why, where they are not."""
import locale
import os
import shutil
import subprocess

import pytest


def _listed(name):
    if not shutil.which("locale"):
        return False
    listed = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    wanted = locale.normalize(name).lower()
    return any(locale.normalize(n).lower() == wanted for n in listed)


def locale_environment(folder, name):
    """The variables for a child under the locale `name` ("tr_TR.UTF-8", "ja_JP.EUC-JP", ...): LC_ALL alone
    where the system lists it, else LC_ALL and LOCPATH naming the locale compiled under `folder`; None where
    neither can be. LANG and LC_CTYPE are set to the name too, so that no outer setting decides."""
    env = {"LC_ALL": name, "LANG": name, "LC_CTYPE": name}
    if _listed(name):
        return env
    language, _, charmap = name.partition(".")
    localedef = shutil.which("localedef")
    if not localedef or not charmap or not os.path.exists(os.path.join("/usr/share/i18n/locales", language)):
        return None
    target = os.path.join(folder, name)
    made = subprocess.run([localedef, "-i", language, "-f", charmap, target], capture_output=True, timeout=180)
    # localedef exits 1 for warnings it wrote the locale despite (a character the charmap lacks).
    if made.returncode not in (0, 1) or not os.path.exists(os.path.join(target, "LC_CTYPE")):
        return None
    return dict(env, LOCPATH=folder)


def locale_or_skip(folder, name):
    """locale_environment, or the row skipped saying what is missing."""
    env = locale_environment(str(folder), name)
    if env is None:
        pytest.skip("no %s locale here, and none can be made (localedef or Debian's locale sources are missing)"
                    % name)
    return env
