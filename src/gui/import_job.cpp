/*
 * Runs one import at a time on a worker thread. The two atomics are shared while it runs: the
 * worker polls the cancel flag and stores its count, which a timer passes on as progress. The
 * result is a plain member, so it may be taken only after the finished signal.
 */
#include "gui/import_job.h"

#include "import/import.h"

namespace rodida {

namespace {

constexpr int kProgressIntervalMs = 200;

}  // namespace

ImportJob::ImportJob(QObject* parent) : QObject(parent), ticker_(new QTimer(this)) {
  ticker_->setInterval(kProgressIntervalMs);
  connect(ticker_, &QTimer::timeout, this, [this] { emit progressed(calls_.load()); });
}

ImportJob::~ImportJob() {
  if (thread_ == nullptr) return;
  // The flag has to be set before the wait, which otherwise lasts until the import ends by itself.
  cancelled_ = true;
  thread_->wait();
  delete thread_;
}

bool ImportJob::Start(const QString& path, const std::string& file) {
  if (thread_ != nullptr) return false;
  path_ = path;
  cancelled_ = false;
  calls_ = 0;
  ImportOptions options;
  options.flatten.keepGoing = [this] { return !cancelled_.load(); };
  options.flatten.progress = [this](long calls) { calls_.store(calls); };
  thread_ = QThread::create([this, file, options] { result_ = ImportCommonFile(file, options); });
  // Queued to this object's thread, the window's: the result is read there once the thread has
  // finished writing it.
  connect(thread_, &QThread::finished, this, &ImportJob::Ended, Qt::QueuedConnection);
  thread_->start();
  ticker_->start();
  return true;
}

void ImportJob::Ended() {
  ticker_->stop();
  thread_->wait();
  delete thread_;
  thread_ = nullptr;
  emit finished();
}

}  // namespace rodida
