// The computer's time zone as the web view names it (an IANA name), or nothing.
export function zonaHoraria(): string | null {
  try {
    return Intl.DateTimeFormat().resolvedOptions().timeZone || null;
  } catch {
    return null;
  }
}
