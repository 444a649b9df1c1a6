#!/usr/bin/python3
"""Writes tests/calendar/recurrence/golden/recurrence-cases.txt, the golden
cases of the recurrence pattern engines: one rule a line with its occurrences
over a span or its answers to named queries.

The expected answers are computed here from first principles, independently
of the program: every occurrence of a rule is listed by brute force, day by
day or month by month, from the rule's definition, and each query is
answered from that list. Calendar facts come from published sources (Debian
packages, needed only to run this script):
  python3-lunardate  lunar month beginnings, lengths and leap months
  python3-ephem      the 24 solar terms (day in China Standard Time, UTC+8, on
                     which the sun's apparent longitude reaches each multiple
                     of 15 degrees; scripts/gen_lunar_tables.py does the same)
  python3-dateutil   Easter Sunday (dateutil.easter, the Gregorian computus)

Usage (from the source root):
  apt-get install -y python3-lunardate python3-ephem python3-dateutil
  /usr/bin/python3 scripts/gen_recurrence_cases.py            # writes the file
  /usr/bin/python3 scripts/gen_recurrence_cases.py --check    # compares only

Line format (fields separated by " | "):
  name | rule | query=answer | query=answer ...
Rule keys: kind (daily, weekly, monthly, annually, regular), sub (daily:
day, workday, weekend; monthly and annual: 0 to 7 as stored), days (weekly
weekday set, e.g. Mon,Fri; empty for none), freq, start, cal (gregorian,
lunar, or a calendar ID the file lacks), workdays, firstday (1 Monday to 7
Sunday), begin (HH:MM), dur (minutes, -1 none), range (none, date, times),
end, times, festival.
Queries: list(from,to) the occurrences on those days; thisornext(moment),
next(moment), prev(moment); due(day) yes or no; nth(n,start) the n-th
occurrence counting from start; count(start,end); adjust(day). Dates are
Gregorian YYYY-MM-DD, moments YYYY-MM-DDTHH:MM, "-" is no date.
"""

import argparse
import datetime
import math
import os

import ephem
from dateutil.easter import easter
from lunardate import LunarDate

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUTPUT = os.path.join(ROOT, "tests", "calendar", "recurrence", "golden", "recurrence-cases.txt")

D = datetime.date
DAY = datetime.timedelta(days=1)
WEEKDAYS = ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"]
MON_TO_FRI = {1, 2, 3, 4, 5}
GREGORIAN_MIN = D(100, 1, 1)
GREGORIAN_MAX = D(9999, 12, 31)


# ---- calendars ---------------------------------------------------------------------

class Gregorian:
    name = "gregorian"
    min_date = GREGORIAN_MIN
    max_date = GREGORIAN_MAX

    def month_of(self, day):
        """(year, month, leap, first day, length) of the day's month."""
        first = day.replace(day=1)
        nxt = D(day.year + 1, 1, 1) if day.month == 12 else D(day.year, day.month + 1, 1)
        return (day.year, day.month, False, first, (nxt - first).days)

    def next_month(self, month):
        return self.month_of(month[3] + datetime.timedelta(days=month[4]))

    def year_of(self, day):
        return day.year

    def month_in_year(self, year, month, leap):
        return self.month_of(D(year, month, 1))


class Lunar:
    name = "lunar"
    min_date = LunarDate(1901, 1, 1).toSolarDate()
    max_date = LunarDate(2051, 1, 1).toSolarDate() - DAY

    def __init__(self):
        self._months = {}

    def months(self, year):
        """The lunar year's months in calendar order: (year, month, leap, first, length)."""
        if year not in self._months:
            order = []
            for month in range(1, 13):
                order.append((month, False))
                try:
                    LunarDate(year, month, 1, True).toSolarDate()
                    order.append((month, True))
                except ValueError:
                    pass
            starts = [LunarDate(year, m, 1, l).toSolarDate() for m, l in order]
            starts.append(LunarDate(year + 1, 1, 1).toSolarDate())
            self._months[year] = [(year, m, l, starts[i], (starts[i + 1] - starts[i]).days)
                                  for i, (m, l) in enumerate(order)]
        return self._months[year]

    def month_of(self, day):
        lunar = LunarDate.fromSolarDate(day.year, day.month, day.day)
        for month in self.months(lunar.year):
            if month[1] == lunar.month and month[2] == bool(lunar.isLeapMonth):
                return month
        raise SystemExit("no lunar month for %s" % day)

    def next_month(self, month):
        return self.month_of(month[3] + datetime.timedelta(days=month[4]))

    def year_of(self, day):
        return LunarDate.fromSolarDate(day.year, day.month, day.day).year

    def month_in_year(self, year, month, leap):
        for entry in self.months(year):
            if entry[1] == month and entry[2] == leap:
                return entry
        # A year without that leap month: the plain month of the number.
        return self.month_in_year(year, month, False)


GREGORIAN = Gregorian()
LUNAR = Lunar()
CALENDARS = {"gregorian": GREGORIAN, "lunar": LUNAR}


# ---- festivals ----------------------------------------------------------------------

CST = datetime.timedelta(hours=8)


def sun_longitude(when):
    sun = ephem.Sun()
    sun.compute(when, epoch=when)
    equatorial = ephem.Equatorial(sun.g_ra, sun.g_dec, epoch=when)
    return math.degrees(float(ephem.Ecliptic(equatorial, epoch=when).lon))


def solar_term(year, term):
    """The China Standard Time day of solar term 1 (minor cold) to 24 (winter
    solstice) of a Gregorian year."""
    target = (285 + 15 * (term - 1)) % 360
    month = (term - 1) // 2 + 1
    guess = ephem.Date(datetime.datetime(year, month, 6 if term % 2 else 21))
    low, high = guess - 6, guess + 6

    def past(when):
        diff = (sun_longitude(when) - target) % 360.0
        return diff - 360.0 if diff > 180.0 else diff

    while high - low > 1e-6:
        mid = (low + high) / 2
        if past(mid) < 0:
            low = mid
        else:
            high = mid
    return (ephem.Date(high).datetime() + CST).date()


def festival_day(calendar, festival, year):
    """The festival's Gregorian day in a Gregorian year (both built-in
    calendars give their festivals as Gregorian days)."""
    if calendar is GREGORIAN:
        if festival != 1 or not 1900 <= year <= 2099:
            return None
        return easter(year)
    if not 1 <= festival <= 24 or not 1901 <= year <= 2050:
        return None
    return solar_term(year, festival)


def festival_range(calendar):
    if calendar is GREGORIAN:
        return D(1900, 1, 1), D(2099, 12, 31)
    return D(1901, 1, 1), D(2050, 12, LunarDateLast12())


def LunarDateLast12():
    # The lunar calendar states its festivals' last day as the Gregorian
    # 2050-12 with the day number of the last lunar month's length.
    return LUNAR.months(2050)[-1][4]


# ---- rules ----------------------------------------------------------------------------

class Rule:
    def __init__(self, **keys):
        self.keys = keys
        self.kind = keys["kind"]
        self.sub = keys.get("sub", "day" if self.kind == "daily" else 0)
        self.days = keys.get("days")
        self.freq = keys.get("freq", 1)
        self.start = keys["start"]
        self.cal_name = keys.get("cal", "gregorian")
        self.calendar = CALENDARS.get(self.cal_name)
        self.workdays = keys.get("workdays", MON_TO_FRI)
        self.firstday = keys.get("firstday", 1)
        self.begin = keys.get("begin", (0, 0))
        self.dur = keys.get("dur", 30)
        self.range = keys.get("range", "none")
        self.end = keys.get("end")
        self.times = keys.get("times", 10)
        self.festival = keys.get("festival", -1)

    # -- text of the rule in the case file
    def text(self):
        parts = ["kind=%s" % self.kind]
        if self.kind in ("daily", "monthly", "annually"):
            parts.append("sub=%s" % self.sub)
        if self.kind == "weekly":
            parts.append("days=%s" % ",".join(WEEKDAYS[d - 1] for d in sorted(self.days)))
        parts.append("freq=%d" % self.freq)
        parts.append("start=%s" % self.start.isoformat())
        parts.append("cal=%s" % self.cal_name)
        if self.workdays != MON_TO_FRI:
            parts.append("workdays=%s" % ",".join(WEEKDAYS[d - 1] for d in sorted(self.workdays)))
        if self.firstday != 1:
            parts.append("firstday=%d" % self.firstday)
        parts.append("begin=%02d:%02d" % self.begin)
        parts.append("dur=%d" % self.dur)
        if self.range != "none":
            parts.append("range=%s" % self.range)
            parts.append("end=%s" % self.end.isoformat())
            if self.range == "times":
                parts.append("times=%d" % self.times)
        if self.kind == "regular":
            parts.append("festival=%d" % self.festival)
        return " ".join(parts)

    # -- the calendar in which the rule steps from year to year
    def by_calendar(self):
        return GREGORIAN if self.kind == "regular" else self.calendar

    def min_date(self):
        low = self.by_calendar().min_date
        if self.kind == "regular":
            low = max(low, festival_range(self.calendar)[0])
        return low

    def max_date(self):
        high = self.by_calendar().max_date
        if self.kind == "regular":
            high = min(high, festival_range(self.calendar)[1])
        return high

    def weekends(self):
        return set(range(1, 8)) - set(self.workdays)

    def valid(self):
        if self.calendar is None:
            return False
        if self.kind == "daily":
            if self.sub == "day":
                return self.freq >= 1
            return bool(self.workdays if self.sub == "workday" else self.weekends())
        if self.freq < 1:
            return False
        if self.kind == "weekly":
            return bool(self.days)
        if self.kind in ("monthly", "annually"):
            if self.sub in (2, 3):
                return bool(self.workdays)
            if self.sub in (4, 5):
                return bool(self.weekends())
            return 0 <= self.sub <= 7
        if self.kind == "regular":
            return festival_day(self.calendar, self.festival, 2024) is not None
        return False

    def candidate(self, day):
        """Whether the day has the rule's shape (the interval ignored)."""
        wd = day.isoweekday()
        if self.kind == "daily":
            return {"day": True, "workday": wd in self.workdays, "weekend": wd in self.weekends()}[self.sub]
        if self.kind == "weekly":
            return wd in self.days
        if self.kind in ("monthly", "annually"):
            if self.sub in (2, 3):
                return wd in self.workdays
            if self.sub in (4, 5):
                return wd in self.weekends()
            if self.sub == 7:
                month = self.calendar.month_of(day)
                last = month[3] + datetime.timedelta(days=month[4] - 1)
                return wd == self.start.isoweekday() and (last - day).days < 7
            return True
        return True

    def adjust(self, day):
        """The first day from day on that has the rule's shape."""
        if not self.valid():
            return None
        day = max(day, self.min_date())
        while day <= self.max_date():
            if self.candidate(day):
                return day
            day += DAY
        return None

    # -- the day of a month placed as the anchor is in its month
    def place(self, month, anchor):
        _, _, _, first, length = month
        days = [first + datetime.timedelta(days=i) for i in range(length)]
        a_month = self.calendar.month_of(anchor)
        a_days = [a_month[3] + datetime.timedelta(days=i) for i in range(a_month[4])]
        index = a_days.index(anchor)
        sub = self.sub

        def nth(pool, n):
            if not pool:
                return None
            return pool[min(n, len(pool)) - 1]

        if sub == 0:
            return days[min(index + 1, length) - 1]
        if sub == 1:
            reverse = len(a_days) - index
            return days[max(length - reverse + 1, 1) - 1]
        if sub in (2, 3, 4, 5):
            kinds = self.workdays if sub in (2, 3) else self.weekends()
            a_pool = [d for d in a_days if d.isoweekday() in kinds]
            pool = [d for d in days if d.isoweekday() in kinds]
            if sub in (2, 4):
                return nth(pool, len([d for d in a_pool if d <= anchor]))
            return nth(list(reversed(pool)), len([d for d in a_pool if d >= anchor]))
        weekday = anchor.isoweekday()
        pool = [d for d in days if d.isoweekday() == weekday]
        if sub == 6:
            return nth(pool, index // 7 + 1)
        return pool[-1]

    # -- every occurrence anchored at the first one, up to a day
    def occurrences(self, first, until):
        until = min(until, self.max_date())
        result = []
        if self.kind == "daily":
            day = first
            while day <= until:
                if self.sub == "day":
                    result.append(day)
                    if (until - day).days < self.freq:
                        break
                    day += datetime.timedelta(days=self.freq)
                else:
                    if self.candidate(day):
                        result.append(day)
                    day += DAY
        elif self.kind == "weekly":
            def week_start(day):
                return day - datetime.timedelta(days=(day.isoweekday() - self.firstday) % 7)
            day = first
            while day <= until:
                weeks = (week_start(day) - week_start(first)).days // 7
                if day.isoweekday() in self.days and weeks % self.freq == 0:
                    result.append(day)
                day += DAY
        elif self.kind == "monthly":
            month = self.calendar.month_of(first)
            k = 0
            while month[3] <= until:
                if k % self.freq == 0:
                    result.append(self.place(month, first))
                k += 1
                if month[3] + datetime.timedelta(days=month[4]) > self.calendar.max_date:
                    break
                month = self.calendar.next_month(month)
        elif self.kind == "annually":
            a_month = self.calendar.month_of(first)
            year = self.calendar.year_of(first)
            k = 0
            while True:
                if k % self.freq == 0:
                    if self.calendar is LUNAR and year > 2050:
                        break
                    month = self.calendar.month_in_year(year, a_month[1], a_month[2])
                    if month[3] > until:
                        break
                    result.append(self.place(month, first))
                k += 1
                year += 1
        elif self.kind == "regular":
            year = first.year
            offset = (self.start - festival_day(self.calendar, self.festival, self.start.year)).days
            k = 0
            while D(year, 1, 1) <= until:
                if k % self.freq == 0:
                    festival = festival_day(self.calendar, self.festival, year)
                    if festival is None:
                        break
                    day = festival + datetime.timedelta(days=offset)
                    if day.year != year:
                        day = D(year, 12, 31) if offset > 0 else D(year, 1, 1)
                    result.append(day)
                k += 1
                year += 1
        return [d for d in result if first <= d <= until]

    # -- the answers
    def after(self, day, days):
        """day plus days, no later than the rule's last day."""
        if days >= (self.max_date() - day).days:
            return self.max_date()
        return day + datetime.timedelta(days=days)

    def first(self):
        return self.adjust(self.start)

    def in_range(self, day):
        if day is None:
            return None
        if self.range != "none" and day > self.end:
            return None
        return day

    def ahead(self, day, moment, next_only):
        begin = datetime.datetime.combine(day, datetime.time(*self.begin))
        if next_only:
            return moment < begin
        return moment <= begin or moment < begin + datetime.timedelta(minutes=self.dur)

    def search(self, moment, next_only):
        first = self.first()
        if first is None:
            return None
        if self.ahead(first, moment, next_only):
            return self.in_range(first)
        day = moment.date()
        if day <= first:
            day = first + DAY
        elif not self.ahead(day, moment, next_only):
            day += DAY
        later = [d for d in self.occurrences(first, self.after(day, 800 + 370 * self.freq)) if d >= day]
        return self.in_range(later[0] if later else None)

    def prev(self, moment):
        first = self.first()
        if first is None or moment.date() <= first:
            return None
        earlier = [d for d in self.occurrences(first, moment.date() - DAY)]
        return self.in_range(earlier[-1] if earlier else None)

    def due(self, day):
        found = self.search(datetime.datetime.combine(day, datetime.time()), False)
        return found == day

    def nth(self, n, start):
        first = self.adjust(start)
        if first is None:
            return None
        found = self.occurrences(first, self.after(first, 400 * max(n, 1) * self.freq + 800))
        return found[n - 1] if len(found) >= n else self.max_date()

    def count(self, start, end):
        first = self.adjust(start)
        if first is None or end < first:
            return 0
        return len(self.occurrences(first, end))

    def listed(self, low, high):
        first = self.first()
        if first is None:
            return []
        return [d for d in self.occurrences(first, high) if d >= low and self.in_range(d)]


# ---- cases ------------------------------------------------------------------------------

def fmt(day):
    return "-" if day is None else day.isoformat()


def fmt_moment(moment):
    return moment.strftime("%Y-%m-%dT%H:%M")


def lunar(year, month, day, leap=False):
    return LunarDate(year, month, day, leap).toSolarDate()


def M(text):
    return datetime.datetime.strptime(text, "%Y-%m-%dT%H:%M")


class Case:
    def __init__(self, name, rule):
        self.name = name
        self.rule = rule
        self.answers = []

    def list(self, low, high):
        self.answers.append("list(%s,%s)=%s" % (fmt(low), fmt(high),
                                                " ".join(fmt(d) for d in self.rule.listed(low, high)) or "-"))
        return self

    def year(self, year_start):
        return self.list(year_start, D(year_start.year + 1, year_start.month, year_start.day) - DAY)

    def thisornext(self, moment):
        self.answers.append("thisornext(%s)=%s" % (fmt_moment(M(moment)), fmt(self.rule.search(M(moment), False))))
        return self

    def next(self, moment):
        self.answers.append("next(%s)=%s" % (fmt_moment(M(moment)), fmt(self.rule.search(M(moment), True))))
        return self

    def prev(self, moment):
        self.answers.append("prev(%s)=%s" % (fmt_moment(M(moment)), fmt(self.rule.prev(M(moment)))))
        return self

    def due(self, day):
        self.answers.append("due(%s)=%s" % (fmt(day), "yes" if self.rule.due(day) else "no"))
        return self

    def nth(self, n, start):
        self.answers.append("nth(%d,%s)=%s" % (n, fmt(start), fmt(self.rule.nth(n, start))))
        return self

    def count(self, start, end):
        self.answers.append("count(%s,%s)=%d" % (fmt(start), fmt(end), self.rule.count(start, end)))
        return self

    def adjust(self, day):
        self.answers.append("adjust(%s)=%s" % (fmt(day), fmt(self.rule.adjust(day))))
        return self

    def line(self):
        return " | ".join([self.name, self.rule.text()] + self.answers)


def cases():
    out = []

    def case(name, **keys):
        c = Case(name, Rule(**keys))
        out.append(c)
        return c

    Y2024 = D(2024, 1, 1)

    # Daily every 3 days from Monday 1 January 2024 at 10:00.
    case("daily-every-3-30min", kind="daily", freq=3, start=D(2024, 1, 1), begin=(10, 0), dur=30) \
        .list(D(2024, 1, 1), D(2024, 1, 31)) \
        .thisornext("2024-01-05T09:00").thisornext("2024-01-04T09:00").thisornext("2024-01-04T11:00") \
        .next("2024-01-04T09:00").prev("2024-01-07T09:00").prev("2024-01-01T23:00") \
        .count(D(2024, 1, 1), D(2024, 1, 10)).count(D(2024, 1, 1), D(2024, 1, 9)) \
        .count(D(2024, 1, 10), D(2024, 1, 1)).nth(5, D(2024, 1, 1)).due(D(2024, 1, 4)).due(D(2024, 1, 5))
    case("daily-every-3-in-progress", kind="daily", freq=3, start=D(2024, 1, 1), begin=(10, 0), dur=120) \
        .thisornext("2024-01-04T11:00").next("2024-01-04T11:00").thisornext("2024-01-04T12:00")
    # A zero-length occurrence asked at its start, at midnight and during the day.
    case("daily-zero-length-midnight", kind="daily", freq=2, start=D(2024, 3, 1), begin=(0, 0), dur=0) \
        .thisornext("2024-03-01T00:00").thisornext("2024-03-03T00:00").next("2024-03-03T00:00") \
        .due(D(2024, 3, 1)).due(D(2024, 3, 3)).due(D(2024, 3, 4))
    case("daily-no-duration-at-begin", kind="daily", freq=1, start=D(2024, 3, 1), begin=(9, 0), dur=-1) \
        .thisornext("2024-03-05T09:00").thisornext("2024-03-05T09:01").next("2024-03-05T09:00") \
        .thisornext("2024-02-20T12:00")
    case("daily-workday", kind="daily", sub="workday", freq=5, start=D(2024, 1, 6)) \
        .list(D(2024, 1, 1), D(2024, 1, 21)).adjust(D(2024, 1, 6)).nth(6, D(2024, 1, 6)) \
        .count(D(2024, 1, 6), D(2024, 1, 21)).count(D(2024, 1, 9), D(2024, 1, 13)).prev("2024-01-15T08:00")
    case("daily-weekend-own-workdays", kind="daily", sub="weekend", start=D(2024, 1, 1),
         workdays={1, 2, 3, 4, 6}) \
        .list(D(2024, 1, 1), D(2024, 1, 21)).nth(4, D(2024, 1, 1)).count(D(2024, 1, 1), D(2024, 1, 31)) \
        .next("2024-01-05T12:00")
    case("daily-workday-interval-0", kind="daily", sub="workday", freq=0, start=D(2024, 1, 1)) \
        .list(D(2024, 1, 1), D(2024, 1, 10)).count(D(2024, 1, 1), D(2024, 1, 10))
    case("daily-interval-0", kind="daily", freq=0, start=D(2024, 1, 1)) \
        .list(D(2024, 1, 1), D(2024, 1, 10)).thisornext("2024-01-02T00:00").nth(3, D(2024, 1, 1)) \
        .count(D(2024, 1, 1), D(2024, 1, 10)).adjust(D(2024, 1, 1))

    # Weekly every 2 weeks on Monday and Friday from Friday 5 January 2024.
    case("weekly-2-mon-fri", kind="weekly", days={1, 5}, freq=2, start=D(2024, 1, 5)) \
        .list(D(2024, 1, 1), D(2024, 3, 1)).nth(2, D(2024, 1, 5)).nth(3, D(2024, 1, 5)).nth(7, D(2024, 1, 5)) \
        .prev("2024-01-20T00:00").prev("2024-01-15T12:00").prev("2024-01-08T12:00") \
        .count(D(2024, 1, 5), D(2024, 1, 22)).count(D(2024, 1, 5), D(2024, 1, 28)) \
        .count(D(2024, 1, 5), D(2024, 1, 29)).count(D(2024, 1, 5), D(2024, 1, 5)) \
        .next("2024-01-19T00:00").thisornext("2024-01-20T00:00")
    case("weekly-3-sunday-first-day", kind="weekly", days={2, 7}, freq=3, start=D(2024, 2, 6), firstday=7) \
        .list(D(2024, 2, 1), D(2024, 5, 1)).nth(5, D(2024, 2, 6)).count(D(2024, 2, 6), D(2024, 3, 17)) \
        .prev("2024-03-20T00:00")
    case("weekly-empty-set", kind="weekly", days=set(), freq=1, start=D(2024, 1, 1)) \
        .list(D(2024, 1, 1), D(2024, 1, 31)).thisornext("2024-01-03T00:00").next("2024-01-03T00:00") \
        .prev("2024-01-03T00:00").nth(3, D(2024, 1, 1)).count(D(2024, 1, 1), D(2024, 12, 31)) \
        .adjust(D(2024, 1, 1)).due(D(2024, 1, 1))
    case("weekly-interval-0", kind="weekly", days={3}, freq=0, start=D(2024, 1, 3)) \
        .list(D(2024, 1, 1), D(2024, 1, 31)).count(D(2024, 1, 1), D(2024, 1, 31)).nth(2, D(2024, 1, 3))
    case("weekly-start-adjusted", kind="weekly", days={4}, freq=1, start=D(2024, 1, 1)) \
        .list(D(2024, 1, 1), D(2024, 1, 31)).adjust(D(2024, 1, 1)).count(D(2024, 1, 1), D(2024, 1, 31))

    # Monthly on the 29th, 30th and 31st, Gregorian.
    for day in (29, 30, 31):
        c = case("monthly-day-%d-gregorian" % day, kind="monthly", sub=0, start=D(2024, 1, day)).year(Y2024)
        if day == 31:
            c.count(D(2024, 1, 31), D(2024, 2, 15)).count(D(2024, 1, 31), D(2024, 2, 29)) \
                .nth(4, D(2024, 1, 31)).prev("2024-05-01T00:00")
    case("monthly-day-31-every-5", kind="monthly", sub=0, freq=5, start=D(2024, 1, 31)) \
        .list(D(2024, 1, 1), D(2026, 12, 31)).count(D(2024, 1, 31), D(2024, 6, 29)) \
        .count(D(2024, 1, 31), D(2024, 6, 30)).prev("2025-03-01T00:00")
    # Monthly on the 29th and 30th in the lunar calendar (29-day months give
    # the 29th), crossing the leap 2nd month of 2023.
    for month, day in ((1, 29), (2, 30)):
        case("monthly-day-%d-lunar" % day, kind="monthly", sub=0, start=lunar(2023, month, day), cal="lunar") \
            .list(lunar(2023, 1, 1), lunar(2024, 3, 1) - DAY)
    case("monthly-day-30-lunar-every-2", kind="monthly", sub=0, freq=2, start=lunar(2022, 12, 30), cal="lunar") \
        .list(lunar(2022, 12, 1), lunar(2023, 12, 1)).count(lunar(2022, 12, 30), lunar(2023, 2, 1, True)) \
        .nth(3, lunar(2022, 12, 30)).prev("2023-06-01T00:00")
    case("monthly-last-day-lunar", kind="monthly", sub=1, start=lunar(2025, 5, 29), cal="lunar") \
        .list(lunar(2025, 5, 1), lunar(2026, 1, 1))
    case("monthly-day-15-from-leap-6-2025", kind="monthly", sub=0, start=lunar(2025, 6, 15, True), cal="lunar") \
        .list(lunar(2025, 6, 1), lunar(2026, 6, 1)).nth(13, lunar(2025, 6, 15, True))

    # Fifth weekday of the month falling back to the fourth.
    case("monthly-fifth-monday", kind="monthly", sub=6, start=D(2024, 1, 29)).year(Y2024) \
        .count(D(2024, 1, 29), D(2024, 4, 28)).nth(3, D(2024, 1, 29))
    case("monthly-second-tuesday-every-3", kind="monthly", sub=6, freq=3, start=D(2024, 1, 9)).year(Y2024)
    case("monthly-fifth-saturday-lunar", kind="monthly", sub=6, start=lunar(2024, 1, 29), cal="lunar") \
        .list(lunar(2024, 1, 1), lunar(2025, 1, 1) - DAY)
    # Last weekday of the month and of the year's month.
    case("monthly-last-friday", kind="monthly", sub=7, start=D(2024, 1, 26)).year(Y2024)
    case("monthly-last-friday-adjusted", kind="monthly", sub=7, start=D(2024, 2, 2)) \
        .adjust(D(2024, 2, 2)).list(D(2024, 1, 1), D(2024, 6, 30))
    case("monthly-last-weekday-lunar", kind="monthly", sub=7, start=lunar(2023, 2, 24), cal="lunar") \
        .list(lunar(2023, 1, 1), lunar(2024, 1, 1) - DAY)
    case("annually-last-monday-of-may", kind="annually", sub=7, start=D(2024, 5, 27)) \
        .list(D(2024, 1, 1), D(2031, 12, 31)).count(D(2024, 5, 27), D(2031, 5, 25))

    # n-th work day or weekend day from either end.
    case("monthly-3rd-workday", kind="monthly", sub=2, start=D(2024, 1, 3)).year(Y2024)
    case("monthly-2nd-last-workday", kind="monthly", sub=3, start=D(2024, 1, 30)).year(Y2024)
    case("monthly-23rd-workday", kind="monthly", sub=2, start=D(2024, 1, 31)).year(Y2024)
    case("monthly-1st-weekend-day", kind="monthly", sub=4, start=D(2024, 1, 6)).year(Y2024)
    case("monthly-last-weekend-day", kind="monthly", sub=5, start=D(2024, 3, 31)).year(Y2024)
    case("monthly-workday-adjusted", kind="monthly", sub=2, start=D(2024, 6, 1)) \
        .adjust(D(2024, 6, 1)).list(D(2024, 6, 1), D(2024, 12, 31))
    case("monthly-1st-workday-wed-thu", kind="monthly", sub=2, start=D(2024, 1, 3), workdays={3, 4}) \
        .year(Y2024)
    case("monthly-last-workday-lunar", kind="monthly", sub=3, start=lunar(2025, 1, 29), cal="lunar") \
        .list(lunar(2025, 1, 1), lunar(2026, 1, 1) - DAY)
    case("monthly-workday-no-workdays", kind="monthly", sub=2, start=D(2024, 1, 3), workdays=set()) \
        .list(D(2024, 1, 1), D(2024, 12, 31)).count(D(2024, 1, 1), D(2024, 12, 31))
    case("monthly-weekend-all-workdays", kind="monthly", sub=4, start=D(2024, 1, 3),
         workdays={1, 2, 3, 4, 5, 6, 7}).list(D(2024, 1, 1), D(2024, 12, 31))
    case("annually-2nd-last-weekend-day-of-march", kind="annually", sub=5, start=D(2024, 3, 30)) \
        .list(D(2024, 1, 1), D(2030, 12, 31))
    case("annually-4th-workday-of-july", kind="annually", sub=2, start=D(2024, 7, 4)) \
        .list(D(2024, 1, 1), D(2030, 12, 31))
    case("annually-5th-thursday-of-august", kind="annually", sub=6, start=D(2024, 8, 29)) \
        .list(D(2024, 1, 1), D(2030, 12, 31))

    # 29 February yearly.
    case("annually-29-february", kind="annually", sub=0, start=D(2024, 2, 29)) \
        .list(D(2024, 1, 1), D(2032, 12, 31)).nth(5, D(2024, 2, 29)).count(D(2024, 2, 29), D(2028, 2, 28)) \
        .count(D(2024, 2, 29), D(2028, 2, 29)).prev("2028-02-29T00:00").thisornext("2025-03-01T00:00")
    case("annually-29-february-every-4-from-last", kind="annually", sub=1, freq=4, start=D(2024, 2, 29)) \
        .list(D(2024, 1, 1), D(2040, 12, 31))
    case("annually-29-february-every-3", kind="annually", sub=0, freq=3, start=D(2024, 2, 29)) \
        .list(D(2024, 1, 1), D(2040, 12, 31)).count(D(2024, 2, 29), D(2027, 2, 27)) \
        .count(D(2024, 2, 29), D(2027, 2, 28))
    # Lunar yearly rules started in a leap month, or in the plain month that
    # a leap month follows.
    case("annually-lunar-leap-2-2023", kind="annually", sub=0, start=lunar(2023, 2, 15, True), cal="lunar") \
        .list(lunar(2023, 1, 1), D(2034, 12, 31)).nth(3, lunar(2023, 2, 15, True))
    case("annually-lunar-plain-2-2023", kind="annually", sub=0, start=lunar(2023, 2, 30), cal="lunar") \
        .list(lunar(2023, 1, 1), D(2030, 12, 31))
    case("annually-lunar-leap-6-2025-day-29", kind="annually", sub=0, start=lunar(2025, 6, 29, True),
         cal="lunar").list(lunar(2025, 1, 1), D(2034, 12, 31))
    case("annually-lunar-plain-6-2025-day-30", kind="annually", sub=0, start=lunar(2025, 6, 30),
         cal="lunar").list(lunar(2025, 1, 1), D(2034, 12, 31))
    case("annually-lunar-new-year-eve", kind="annually", sub=1, start=lunar(2024, 12, 29), cal="lunar") \
        .list(D(2025, 1, 1), D(2032, 12, 31)).count(lunar(2024, 12, 29), D(2030, 1, 1))
    case("annually-lunar-2nd-sunday-every-2", kind="annually", sub=6, freq=2, start=lunar(2025, 6, 10, True),
         cal="lunar").list(lunar(2025, 1, 1), D(2033, 12, 31))

    # Festival-relative rules: Easter in the Gregorian calendar, solar terms
    # in the lunar one; offsets clamped at the festival year's ends.
    case("regular-easter-plus-10", kind="regular", festival=1, start=D(2024, 4, 10)) \
        .list(D(2024, 1, 1), D(2030, 12, 31)).prev("2026-01-01T00:00").count(D(2024, 4, 10), D(2027, 4, 7)) \
        .count(D(2024, 4, 10), D(2027, 4, 6)).nth(3, D(2024, 4, 10))
    case("regular-easter-minus-110-clamped", kind="regular", festival=1, start=D(2019, 1, 1)) \
        .list(D(2019, 1, 1), D(2030, 12, 31))
    case("regular-easter-plus-275-clamped", kind="regular", festival=1, start=D(2024, 12, 31)) \
        .list(D(2024, 1, 1), D(2030, 12, 31))
    case("regular-easter-every-2", kind="regular", festival=1, freq=2, start=D(2024, 3, 29)) \
        .list(D(2024, 1, 1), D(2032, 12, 31)).count(D(2024, 3, 29), D(2026, 4, 2)) \
        .count(D(2024, 3, 29), D(2026, 4, 3))
    case("regular-easter-near-end", kind="regular", festival=1, start=D(2097, 3, 31)) \
        .list(D(2097, 1, 1), D(2099, 12, 31)).thisornext("2099-04-15T00:00").nth(5, D(2097, 3, 31)) \
        .count(D(2097, 3, 31), D(2100, 6, 1))
    case("regular-winter-solstice-plus-10", kind="regular", festival=24, start=D(2024, 12, 31), cal="lunar") \
        .list(D(2024, 1, 1), D(2031, 12, 31))
    case("regular-minor-cold-minus-5", kind="regular", festival=1, start=D(2024, 1, 1), cal="lunar") \
        .list(D(2024, 1, 1), D(2031, 12, 31))
    case("regular-qingming", kind="regular", festival=7, start=solar_term(2024, 7), cal="lunar") \
        .list(D(2024, 1, 1), D(2030, 12, 31)).count(solar_term(2024, 7), D(2028, 4, 3))
    case("regular-no-festival", kind="regular", festival=-1, start=D(2024, 4, 10)) \
        .list(D(2024, 1, 1), D(2026, 12, 31)).count(D(2024, 1, 1), D(2026, 12, 31))

    # Ranges: ending on an occurrence, ending after n times, ending before
    # the start.
    case("range-end-on-occurrence", kind="monthly", sub=0, start=D(2024, 1, 15), range="date",
         end=D(2024, 5, 15)).year(Y2024).thisornext("2024-05-15T00:00").next("2024-05-15T00:00") \
        .prev("2024-12-01T00:00").due(D(2024, 5, 15))
    case("range-end-between-occurrences", kind="weekly", days={2}, start=D(2024, 1, 2), range="date",
         end=D(2024, 1, 29)).list(D(2024, 1, 1), D(2024, 3, 1)).next("2024-01-23T00:00")
    case("range-end-after-times", kind="daily", freq=2, start=D(2024, 1, 1), range="times", times=5,
         end=D(2024, 1, 9)).list(D(2024, 1, 1), D(2024, 1, 31)).nth(5, D(2024, 1, 1)) \
        .thisornext("2024-01-09T00:00").thisornext("2024-01-10T00:00")
    case("range-end-before-start", kind="daily", freq=1, start=D(2024, 1, 10), range="date",
         end=D(2024, 1, 5)).list(D(2024, 1, 1), D(2024, 1, 31)).count(D(2024, 1, 10), D(2024, 1, 5)) \
        .thisornext("2024-01-01T00:00")
    case("range-end-on-occurrence-lunar-yearly", kind="annually", sub=0, start=lunar(2023, 8, 15), cal="lunar",
         range="date", end=lunar(2026, 8, 15)).list(D(2023, 1, 1), D(2030, 12, 31))

    # A calendar that the file lacks.
    case("unknown-calendar", kind="daily", freq=1, start=D(2024, 1, 1), cal="99") \
        .list(D(2024, 1, 1), D(2024, 1, 31)).thisornext("2024-01-02T00:00").prev("2024-01-10T00:00") \
        .nth(3, D(2024, 1, 1)).count(D(2024, 1, 1), D(2024, 1, 31)).adjust(D(2024, 1, 1))
    case("unknown-calendar-monthly", kind="monthly", sub=0, start=D(2024, 1, 31), cal="99") \
        .list(D(2024, 1, 1), D(2024, 12, 31)).next("2024-01-02T00:00")
    # Interval 0 (a NULL column) of the interval-based kinds.
    case("monthly-interval-0", kind="monthly", sub=0, freq=0, start=D(2024, 1, 31)) \
        .list(D(2024, 1, 1), D(2024, 12, 31)).count(D(2024, 1, 1), D(2024, 12, 31)).nth(2, D(2024, 1, 31))
    case("annually-interval-0", kind="annually", sub=0, freq=0, start=D(2024, 1, 31)) \
        .list(D(2024, 1, 1), D(2026, 12, 31)).prev("2026-01-01T00:00")
    case("regular-interval-0", kind="regular", festival=1, freq=0, start=D(2024, 4, 10)) \
        .list(D(2024, 1, 1), D(2026, 12, 31)).count(D(2024, 4, 10), D(2026, 12, 31))

    # The calendars' ends: n-th occurrences past them give the last
    # supported day; searches there find nothing.
    case("lunar-monthly-past-end", kind="monthly", sub=0, start=lunar(2050, 10, 5), cal="lunar") \
        .list(lunar(2050, 10, 1), D(2051, 12, 31)).nth(10, lunar(2050, 10, 5)) \
        .count(lunar(2050, 10, 5), D(2060, 1, 1)).thisornext("2051-03-01T00:00")
    case("gregorian-daily-past-end", kind="daily", freq=30000, start=D(2024, 1, 1)) \
        .nth(1000, D(2024, 1, 1)).nth(2, D(2024, 1, 1))
    return out


def render():
    lines = [
        "# Golden cases of the recurrence pattern engines, written by",
        "# scripts/gen_recurrence_cases.py (do not edit by hand).",
        "#",
        "# The answers come from that script's brute-force listing of every",
        "# occurrence from each rule's definition, not from the program. Lunar",
        "# months and leap months are those of python3-lunardate, solar terms",
        "# are computed with python3-ephem (China Standard Time), Easter comes",
        "# from python3-dateutil. The rules of the definition: the first",
        "# occurrence is the start date moved to the first day of the rule's",
        "# shape; an occurrence that starts at the asked moment, or is still in",
        "# progress, counts as this-or-next; next is strictly later; counts run",
        "# from the adjusted start to the end day inclusive.",
        "#",
        "# name | rule | query=answer | ...",
    ]
    for c in cases():
        lines.append(c.line())
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--output", default=OUTPUT)
    args = parser.parse_args()
    text = render()
    if args.check:
        with open(args.output, encoding="utf-8") as f:
            if f.read() != text:
                raise SystemExit("%s differs from the generated cases" % args.output)
        print("%s is up to date" % args.output)
        return
    os.makedirs(os.path.dirname(args.output), exist_ok=True)
    with open(args.output, "w", encoding="utf-8") as f:
        f.write(text)
    print("wrote %s" % args.output)


if __name__ == "__main__":
    main()
