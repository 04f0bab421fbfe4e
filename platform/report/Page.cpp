/*
 * Writes a Page to a QDataStream and reads it back. The stream holds the page size, the page
 * number and the command count, then each command as its kind byte and box followed by only the
 * fields that kind uses. The reader takes the fields in the same order as the writer, so the two
 * switches must change together. Reading stops at the first stream error, marks an unknown kind as
 * corrupt data, and replaces an out-of-range condensing factor or alignment with a usable value.
 */
#include "platform/report/Page.h"

#include <QDataStream>

namespace report {

QDataStream& operator<<(QDataStream& out, const Page& page) {
  // The number and the count go out as fixed-width integers, so the stream's layout does not
  // depend on the size of int or size_t.
  out << page.widthMm << page.heightMm << qint32(page.number) << quint32(page.commands.size());
  for (const DrawCommand& c : page.commands) {
    out << quint8(c.kind) << c.box;
    switch (c.kind) {
      case DrawCommand::Text:
        out << c.text << c.font.name << c.font.size << quint32(c.font.style) << c.font.color
            << quint8(c.align) << c.wrap << c.clip << c.scaleX;
        break;
      case DrawCommand::Line:
        out << c.weight << c.color;
        break;
      case DrawCommand::Rect:
        out << c.weight << c.color << c.fill;
        break;
      case DrawCommand::Image:
        out << c.image;
        break;
      case DrawCommand::CheckBox:
        out << c.checked << c.weight << c.color;
        break;
    }
  }
  return out;
}

QDataStream& operator>>(QDataStream& in, Page& page) {
  qint32 number = 0;
  quint32 count = 0;
  in >> page.widthMm >> page.heightMm >> number >> count;
  page.number = number;
  page.commands.clear();
  // A failed header leaves the page with no commands.
  if (in.status() != QDataStream::Ok) return in;
  // The reservation is capped so that a corrupt count cannot allocate a huge block up front; the
  // loop still reads up to count while the stream stays Ok.
  page.commands.reserve(std::min<quint32>(count, 100000));
  for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
    DrawCommand c;
    quint8 kind = 0;
    in >> kind >> c.box;
    if (kind > DrawCommand::CheckBox) {
      in.setStatus(QDataStream::ReadCorruptData);
      break;
    }
    c.kind = DrawCommand::Kind(kind);
    switch (c.kind) {
      case DrawCommand::Text: {
        quint32 style = 0;
        quint8 align = 0;
        in >> c.text >> c.font.name >> c.font.size >> style >> c.font.color >> align >> c.wrap >> c.clip >> c.scaleX;
        // The negated test also turns a NaN factor into 1.
        if (!(c.scaleX > 0.01 && c.scaleX <= 1)) c.scaleX = 1;
        c.font.style = style;
        // An alignment byte above 2 becomes 2, which is Align::Center.
        c.align = Align(std::min<quint8>(align, 2));
        break;
      }
      case DrawCommand::Line:
        in >> c.weight >> c.color;
        break;
      case DrawCommand::Rect:
        in >> c.weight >> c.color >> c.fill;
        break;
      case DrawCommand::Image:
        in >> c.image;
        break;
      case DrawCommand::CheckBox:
        in >> c.checked >> c.weight >> c.color;
        break;
    }
    page.commands.push_back(std::move(c));
  }
  return in;
}

}  // namespace report
