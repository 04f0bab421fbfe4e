// The layout of the VEN107 statement report ppRelatorio: paper, output settings, bands,
// groups and elements, as data. The statement form adds its handlers and its pipeline.
//
//   report::Report ppRelatorio;
//   BuildRelatorioLayout(ppRelatorio);
//   ppRelatorio.setPipeline(&ppDBPipeline1);
//   ppRelatorio.beforePrint = ...;  ppRelatorio.band("ppDetailBand2")->beforePrint = ...;
#pragma once

namespace report {
class Report;
}

void BuildRelatorioLayout(report::Report& ppRelatorio);
