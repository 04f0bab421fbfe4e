// A data source: the link between a data set and the controls or report pipelines that show it.
//
//   db::DataSource DS_Empresa(&Q_Empresa, /*autoEdit=*/false);
//   combo->setListSource(DS_Empresa.dataSet(), "CODIGO_EMPRESA", "RAZAO_SOCIAL");
#pragma once

namespace db {

class Query;

class DataSource {
 public:
  explicit DataSource(Query* dataSet = nullptr, bool autoEdit = true) : dataSet_(dataSet), autoEdit_(autoEdit) {}

  Query* dataSet() const { return dataSet_; }
  void setDataSet(Query* dataSet) { dataSet_ = dataSet; }
  // Whether a control's change puts the data set into editing (the module's data sets are read only).
  bool autoEdit() const { return autoEdit_; }

 private:
  Query* dataSet_;
  bool autoEdit_;
};

}  // namespace db
